import { useState } from "react";
import type { Category } from "../../store/types";
import { useAppStore } from "../../store/AppProvider";
import { hashPassword, verifyPassword } from "../../store/host";
import { nowTimestamp } from "../../store/timestamp";
import { AUTOFOCUS_ATTRIBUTE } from "../../primitives/Modal";
import { Input } from "../../primitives/Field";
import { toast } from "../../primitives/toasts";
import { isEmptyEntry, newPasswordError, withNewPassword } from "../passwordRules";
import { FIRST_LOCK_PASSWORD_TEXTS, NewPasswordFields, PasswordHintField } from "../NewPasswordFields";
import { LockDialogFrame } from "./LockDialogFrame";

const autofocus = { [AUTOFOCUS_ATTRIBUTE]: "" };

export function SetLockDialog({ category, onClose }: { category: Category | null; onClose: () => void }) {
  const store = useAppStore();
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [hint, setHint] = useState("");
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  // Which variant applies is fixed when the dialog opens, in the render that opens it: decided
  // one render later, the first variant's field would take the focus and then vanish with it.
  const [firstPassword, setFirstPassword] = useState(false);
  const [openedFor, setOpenedFor] = useState<Category | null>(null);
  if (category !== openedFor) {
    setOpenedFor(category);
    if (category) {
      setPassword("");
      setConfirmation("");
      setHint("");
      setError("");
      setFirstPassword(store.getState().secrets.appPasswordHash === null);
    }
  }

  const lockRecord = (timestamp: string) =>
    store.setData((d) => ({
      ...d,
      categories: d.categories.map((c) => (c.id === category!.id ? { ...c, isLocked: true, updatedAt: timestamp } : c)),
    }));

  // A failure must never leave a locked category without a password: the password is written
  // first, and the category is locked only once it is on disk.
  async function submit() {
    if (!category) return;
    const existing = store.getState().secrets.appPasswordHash;
    if (!firstPassword && existing) {
      if (isEmptyEntry(password)) return setError("Please enter your password");
    } else {
      const problem = newPasswordError(password, confirmation);
      if (problem) return setError(problem);
    }
    setBusy(true);
    try {
      if (!firstPassword && existing) {
        if (!(await verifyPassword(password, existing.hash))) {
          setError("Incorrect password");
          return;
        }
        lockRecord(nowTimestamp());
        await store.save();
      } else {
        const hash = await hashPassword(password);
        const timestamp = nowTimestamp();
        store.setSecrets((s) => withNewPassword(s, hash, password, hint, timestamp));
        await store.saveSecrets();
        lockRecord(timestamp);
        await store.save();
      }
      toast.success(`Lock set for "${category.name}"`);
      onClose();
    } catch {
      toast.error("Failed to set category lock");
    } finally {
      setBusy(false);
    }
  }

  const clearing = (set: (v: string) => void) => (value: string) => {
    set(value);
    setError("");
  };

  return (
    <LockDialogFrame open={category !== null} title="Set Category Lock" submitLabel="Set Lock" busy={busy} onClose={onClose} onSubmit={submit}>
      {firstPassword ? (
        <>
          <p className="dialog-text">
            Set a password to protect <strong>{category?.name}</strong>. This password will be shared across all locks in the app.
          </p>
          <NewPasswordFields
            texts={FIRST_LOCK_PASSWORD_TEXTS}
            autoFocus
            password={password}
            confirmation={confirmation}
            confirmationError={error}
            onPasswordChange={clearing(setPassword)}
            onConfirmationChange={clearing(setConfirmation)}
          />
          <PasswordHintField value={hint} onChange={clearing(setHint)} />
        </>
      ) : (
        <>
          <p className="dialog-text">
            Enter your password to lock <strong>{category?.name}</strong>.
          </p>
          <Input
            type="password"
            label="Password"
            placeholder="Enter your password"
            value={password}
            error={error}
            onChange={(event) => clearing(setPassword)(event.target.value)}
            {...autofocus}
          />
        </>
      )}
    </LockDialogFrame>
  );
}
