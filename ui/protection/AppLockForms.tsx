// The Enable, Disable and Change forms of the Security section's app-lock panel.
import { useState, type FormEvent, type ReactNode } from "react";
import { useApp, useAppStore } from "../store/AppProvider";
import { Button } from "../primitives/Button";
import { Input } from "../primitives/Field";
import { nowTimestamp } from "../store/timestamp";
import { checkPassword, isEmptyEntry, newPasswordFields, passwordExists } from "./passwordRules";
import { changeErrors, enableErrors, hasErrors } from "./appLockValidation";
import { NewPasswordFields, PasswordHintField } from "./NewPasswordFields";
import { runLockFlow } from "./lockFlow";

const HINT_NOTE = "This hint will be shown if you forget your password.";
const WRONG_PASSWORD = "Incorrect password";

const ENABLE_TOASTS = { loading: "Enabling app lock...", success: "App lock enabled", failure: "Failed to enable app lock" };
const DISABLE_TOASTS = { loading: "Disabling app lock...", success: "App lock disabled", failure: "Failed to disable app lock" };
const CHANGE_TOASTS = { loading: "Changing password...", success: "Password changed", failure: "Failed to change password" };

function FormFrame({ text, children, onSubmit }: { text?: string; children: ReactNode; onSubmit: (e: FormEvent) => void }) {
  return (
    <form className="lock-form glass-inset animate-slide-down" onSubmit={onSubmit} noValidate>
      {text ? <p className="lock-form-text">{text}</p> : null}
      {children}
    </form>
  );
}

// Enter does not submit the Enable and Change forms.
const noSubmit = (event: FormEvent) => event.preventDefault();

export function EnableForm({ onDone }: { onDone: () => void }) {
  const { secrets } = useApp();
  const store = useAppStore();
  const hasPassword = passwordExists(secrets);
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [hint, setHint] = useState("");
  const [passwordError, setPasswordError] = useState("");
  const [confirmError, setConfirmError] = useState("");
  const [busy, setBusy] = useState(false);

  function validate(): boolean {
    if (hasPassword) {
      const error = isEmptyEntry(password) ? "Enter your password to enable app lock" : "";
      setPasswordError(error);
      return !error;
    }
    const errors = enableErrors(password, confirmation);
    setPasswordError(errors.password);
    setConfirmError(errors.confirmation);
    return !hasErrors(errors);
  }

  async function submit() {
    if (busy || !validate()) return;
    setBusy(true);
    const outcome = await runLockFlow(ENABLE_TOASTS, async () => {
      if (hasPassword) {
        if (!(await checkPassword(password, store.getState().secrets))) return false;
        store.setSecrets((current) => ({ ...current, appLockEnabled: true }));
      } else {
        const fields = await newPasswordFields(password, hint, nowTimestamp());
        store.setSecrets((current) => ({ ...current, ...fields, appLockEnabled: true }));
      }
      await store.saveSecrets();
      return true;
    });
    setBusy(false);
    if (outcome === "wrong-password") setPasswordError(WRONG_PASSWORD);
    if (outcome === "done") onDone();
  }

  const buttons = <FormButtons busy={busy} label="Enable Lock" onSubmit={() => void submit()} onCancel={onDone} />;
  return hasPassword ? (
    <FormFrame text="Enter your password to enable the app lock on every launch." onSubmit={noSubmit}>
      <Input
        label="Password"
        type="password"
        placeholder="Enter password"
        autoFocus
        value={password}
        error={passwordError}
        onChange={(e) => {
          setPassword(e.target.value);
          setPasswordError("");
        }}
      />
      {buttons}
    </FormFrame>
  ) : (
    <FormFrame text="Set a password to protect the app on every launch." onSubmit={noSubmit}>
      <div className="lock-form-grid">
        <NewPasswordFields
          texts={{
            passwordLabel: "New Password",
            passwordPlaceholder: "Enter password",
            confirmationLabel: "Confirm Password",
            confirmationPlaceholder: "Confirm password",
          }}
          autoFocus
          password={password}
          confirmation={confirmation}
          passwordError={passwordError}
          confirmationError={confirmError}
          onPasswordChange={(value) => {
            setPassword(value);
            setPasswordError("");
          }}
          onConfirmationChange={(value) => {
            setConfirmation(value);
            setConfirmError("");
          }}
        />
      </div>
      <PasswordHintField value={hint} onChange={setHint} note={HINT_NOTE} />
      {buttons}
    </FormFrame>
  );
}

export function DisableForm({ onDone }: { onDone: () => void }) {
  const store = useAppStore();
  const [password, setPassword] = useState("");
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (busy) return;
    if (isEmptyEntry(password)) {
      setError("Enter your current password to disable lock");
      return;
    }
    setBusy(true);
    const outcome = await runLockFlow(DISABLE_TOASTS, async () => {
      if (!(await checkPassword(password, store.getState().secrets))) return false;
      store.setSecrets((current) => ({ ...current, appLockEnabled: false }));
      await store.saveSecrets();
      return true;
    });
    setBusy(false);
    if (outcome === "wrong-password") setError(WRONG_PASSWORD);
    if (outcome === "done") onDone();
  }

  return (
    <FormFrame text="Enter your current password to disable the app lock." onSubmit={submit}>
      <Input
        label="Current Password"
        type="password"
        placeholder="Enter current password"
        autoFocus
        value={password}
        error={error}
        onChange={(e) => {
          setPassword(e.target.value);
          setError("");
        }}
      />
      <FormButtons busy={busy} label="Disable Lock" variant="danger" submit onCancel={onDone} />
    </FormFrame>
  );
}

export function ChangeForm({ onDone }: { onDone: () => void }) {
  const { secrets } = useApp();
  const store = useAppStore();
  const [current, setCurrent] = useState("");
  const [next, setNext] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [hint, setHint] = useState(secrets.passwordHint ?? "");
  const [errors, setErrors] = useState({ current: "", next: "", confirmation: "" });
  const [busy, setBusy] = useState(false);
  const clear = (key: keyof typeof errors) => setErrors((e) => ({ ...e, [key]: "" }));

  async function submit() {
    if (busy) return;
    const found = changeErrors(current, next, confirmation);
    setErrors(found);
    if (hasErrors(found)) return;
    setBusy(true);
    const outcome = await runLockFlow(CHANGE_TOASTS, async () => {
      if (!(await checkPassword(current, store.getState().secrets))) return false;
      const fields = await newPasswordFields(next, hint, nowTimestamp());
      store.setSecrets((s) => ({ ...s, ...fields }));
      await store.saveSecrets();
      return true;
    });
    setBusy(false);
    if (outcome === "wrong-password") setErrors((e) => ({ ...e, current: WRONG_PASSWORD }));
    if (outcome === "done") onDone();
  }

  return (
    <FormFrame onSubmit={noSubmit}>
      <Input
        label="Current Password"
        type="password"
        placeholder="Current password"
        autoFocus
        value={current}
        error={errors.current}
        onChange={(e) => {
          setCurrent(e.target.value);
          clear("current");
        }}
      />
      <div className="lock-form-grid">
        <NewPasswordFields
          texts={{
            passwordLabel: "New Password",
            passwordPlaceholder: "New password",
            confirmationLabel: "Confirm New Password",
            confirmationPlaceholder: "Confirm new password",
          }}
          password={next}
          confirmation={confirmation}
          passwordError={errors.next}
          confirmationError={errors.confirmation}
          onPasswordChange={(value) => {
            setNext(value);
            clear("next");
          }}
          onConfirmationChange={(value) => {
            setConfirmation(value);
            clear("confirmation");
          }}
        />
      </div>
      <PasswordHintField value={hint} onChange={setHint} note={HINT_NOTE} />
      <FormButtons busy={busy} label="Change Password" onSubmit={() => void submit()} onCancel={onDone} />
    </FormFrame>
  );
}

function FormButtons({ busy, label, variant = "primary", submit, onSubmit, onCancel }: {
  busy: boolean;
  label: string;
  variant?: "primary" | "danger";
  submit?: boolean;
  onSubmit?: () => void;
  onCancel: () => void;
}) {
  return (
    <div className="lock-form-actions">
      <Button variant="secondary" size="sm" onClick={onCancel} disabled={busy}>
        Cancel
      </Button>
      <Button variant={variant} size="sm" type={submit ? "submit" : "button"} busy={busy} onClick={onSubmit}>
        {label}
      </Button>
    </div>
  );
}
