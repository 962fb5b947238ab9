// The Enable, Disable and Change forms of the Security section's app-lock panel.
import { useState, type FormEvent, type ReactNode } from "react";
import { useApp, useAppStore } from "../store/AppProvider";
import { Button } from "../primitives/Button";
import { Input, Textarea } from "../primitives/Field";
import { toast } from "../primitives/toasts";
import { nowTimestamp } from "../store/timestamp";
import { checkPassword, isEmptyEntry, isTooShort, MISMATCH_MESSAGE, newPasswordFields, passwordExists, SHORT_PASSWORD_MESSAGE } from "./passwordRules";

export const HINT_PLACEHOLDER = 'e.g. "My pet\'s name + birth year"';
const HINT_NOTE = "This hint will be shown if you forget your password.";

// A wrong password stops a flow without the flow's failure toast.
class WrongPassword extends Error {}

function FormFrame({ text, children, onSubmit }: { text: string; children: ReactNode; onSubmit: (e: FormEvent) => void }) {
  return (
    <form className="lock-form glass-inset animate-slide-down" onSubmit={onSubmit} noValidate>
      {text ? <p className="lock-form-text">{text}</p> : null}
      {children}
    </form>
  );
}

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
    const first = password === "" ? "Password is required" : isTooShort(password) ? SHORT_PASSWORD_MESSAGE : "";
    const second = confirmation === "" ? "Please confirm password" : confirmation !== password ? MISMATCH_MESSAGE : "";
    setPasswordError(first);
    setConfirmError(second);
    return !first && !second;
  }

  async function submit() {
    if (busy || !validate()) return;
    setBusy(true);
    const id = toast.loading("Enabling app lock...");
    try {
      if (hasPassword) {
        if (!(await checkPassword(password, store.getState().secrets))) throw new WrongPassword();
        store.setSecrets((current) => ({ ...current, appLockEnabled: true }));
      } else {
        const fields = await newPasswordFields(password, hint, nowTimestamp());
        store.setSecrets((current) => ({ ...current, ...fields, appLockEnabled: true }));
      }
      await store.saveSecrets();
      toast.dismiss(id);
      toast.success("App lock enabled");
      onDone();
    } catch (failure) {
      toast.dismiss(id);
      if (failure instanceof WrongPassword) setPasswordError("Incorrect password");
      else toast.error("Failed to enable app lock");
    } finally {
      setBusy(false);
    }
  }

  // Enter does not submit this form.
  const noSubmit = (event: FormEvent) => event.preventDefault();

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
      <FormButtons busy={busy} label="Enable Lock" onSubmit={() => void submit()} onCancel={onDone} />
    </FormFrame>
  ) : (
    <FormFrame text="Set a password to protect the app on every launch." onSubmit={noSubmit}>
      <div className="lock-form-grid">
        <Input
          label="New Password"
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
        <Input
          label="Confirm Password"
          type="password"
          placeholder="Confirm password"
          value={confirmation}
          error={confirmError}
          onChange={(e) => {
            setConfirmation(e.target.value);
            setConfirmError("");
          }}
        />
      </div>
      <Textarea label="Password Hint (optional)" placeholder={HINT_PLACEHOLDER} rows={2} value={hint} hint={HINT_NOTE} onChange={(e) => setHint(e.target.value)} />
      <FormButtons busy={busy} label="Enable Lock" onSubmit={() => void submit()} onCancel={onDone} />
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
    const id = toast.loading("Disabling app lock...");
    try {
      if (!(await checkPassword(password, store.getState().secrets))) throw new WrongPassword();
      store.setSecrets((current) => ({ ...current, appLockEnabled: false }));
      await store.saveSecrets();
      toast.dismiss(id);
      toast.success("App lock disabled");
      onDone();
    } catch (failure) {
      toast.dismiss(id);
      if (failure instanceof WrongPassword) setError("Incorrect password");
      else toast.error("Failed to disable app lock");
    } finally {
      setBusy(false);
    }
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
    const found = {
      current: current === "" ? "Current password is required" : "",
      next: next === "" ? "New password is required" : isTooShort(next) ? SHORT_PASSWORD_MESSAGE : "",
      confirmation: confirmation === "" ? "Please confirm new password" : confirmation !== next ? MISMATCH_MESSAGE : "",
    };
    setErrors(found);
    if (found.current || found.next || found.confirmation) return;
    setBusy(true);
    const id = toast.loading("Changing password...");
    try {
      if (!(await checkPassword(current, store.getState().secrets))) throw new WrongPassword();
      const fields = await newPasswordFields(next, hint, nowTimestamp());
      store.setSecrets((s) => ({ ...s, ...fields }));
      await store.saveSecrets();
      toast.dismiss(id);
      toast.success("Password changed");
      onDone();
    } catch (failure) {
      toast.dismiss(id);
      if (failure instanceof WrongPassword) setErrors((e) => ({ ...e, current: "Incorrect password" }));
      else toast.error("Failed to change password");
    } finally {
      setBusy(false);
    }
  }

  return (
    <FormFrame text="" onSubmit={(e) => e.preventDefault()}>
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
        <Input
          label="New Password"
          type="password"
          placeholder="New password"
          value={next}
          error={errors.next}
          onChange={(e) => {
            setNext(e.target.value);
            clear("next");
          }}
        />
        <Input
          label="Confirm New Password"
          type="password"
          placeholder="Confirm new password"
          value={confirmation}
          error={errors.confirmation}
          onChange={(e) => {
            setConfirmation(e.target.value);
            clear("confirmation");
          }}
        />
      </div>
      <Textarea label="Password Hint (optional)" placeholder={HINT_PLACEHOLDER} rows={2} value={hint} hint={HINT_NOTE} onChange={(e) => setHint(e.target.value)} />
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
