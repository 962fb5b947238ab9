// The inputs of every flow that sets the shared password: the password, its confirmation and
// the optional hint. Labels, placeholders and notes are each place's own.
import { Input, Textarea } from "../primitives/Field";
import { AUTOFOCUS_ATTRIBUTE } from "../primitives/Modal";

export const HINT_PLACEHOLDER = 'e.g. "My pet\'s name + birth year"';

export interface NewPasswordTexts {
  passwordLabel: string;
  passwordPlaceholder: string;
  confirmationLabel: string;
  confirmationPlaceholder: string;
}

// Locking a category while no password exists, from its menu or while adding it.
export const FIRST_LOCK_PASSWORD_TEXTS: NewPasswordTexts = {
  passwordLabel: "Password",
  passwordPlaceholder: "Enter password",
  confirmationLabel: "Confirm Password",
  confirmationPlaceholder: "Confirm password",
};

interface NewPasswordFieldsProps {
  texts: NewPasswordTexts;
  password: string;
  confirmation: string;
  onPasswordChange: (value: string) => void;
  onConfirmationChange: (value: string) => void;
  passwordError?: string;
  confirmationError?: string;
  // The password field takes the focus when shown, on a screen or inside a dialog.
  autoFocus?: boolean;
}

export function NewPasswordFields(props: NewPasswordFieldsProps) {
  const { texts, autoFocus } = props;
  const focus = autoFocus ? { autoFocus: true, [AUTOFOCUS_ATTRIBUTE]: "" } : {};
  return (
    <>
      <Input
        type="password"
        label={texts.passwordLabel}
        placeholder={texts.passwordPlaceholder}
        value={props.password}
        error={props.passwordError}
        onChange={(event) => props.onPasswordChange(event.target.value)}
        {...focus}
      />
      <Input
        type="password"
        label={texts.confirmationLabel}
        placeholder={texts.confirmationPlaceholder}
        value={props.confirmation}
        error={props.confirmationError}
        onChange={(event) => props.onConfirmationChange(event.target.value)}
      />
    </>
  );
}

export function PasswordHintField({ value, onChange, note }: { value: string; onChange: (value: string) => void; note?: string }) {
  return (
    <Textarea
      label="Password Hint (optional)"
      placeholder={HINT_PLACEHOLDER}
      rows={2}
      value={value}
      hint={note}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}
