import { useEffect, useState, type ReactNode } from "react";
import type { Category } from "../../store/types";
import { useAppStore } from "../../store/AppProvider";
import { verifyPassword } from "../../store/host";
import { AUTOFOCUS_ATTRIBUTE } from "../../primitives/Modal";
import { Input } from "../../primitives/Field";
import { toast } from "../../primitives/toasts";
import { LockDialogFrame } from "./LockDialogFrame";

interface PasswordCheckDialogProps {
  category: Category | null;
  onClose: () => void;
  title: string;
  submitLabel: string;
  danger?: boolean;
  text: (name: ReactNode) => ReactNode;
  // Runs after the password was accepted and answers the success toast; throws on failure.
  onVerified: (category: Category) => Promise<string>;
  // Shown when the check or the work after it fails.
  failureToast: string;
}

// Remove Lock and Unlock Category: the entry is checked as typed, so an empty one is simply wrong.
export function PasswordCheckDialog(props: PasswordCheckDialogProps) {
  const { category, onClose } = props;
  const store = useAppStore();
  const [password, setPassword] = useState("");
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    if (!category) return;
    setPassword("");
    setError("");
  }, [category]);

  async function submit() {
    if (!category) return;
    const existing = store.getState().secrets.appPasswordHash;
    if (!existing) return setError("No password found");
    setBusy(true);
    try {
      if (!(await verifyPassword(password, existing.hash))) return setError("Incorrect password");
      toast.success(await props.onVerified(category));
      onClose();
    } catch {
      toast.error(props.failureToast);
    } finally {
      setBusy(false);
    }
  }

  return (
    <LockDialogFrame
      open={category !== null}
      title={props.title}
      submitLabel={props.submitLabel}
      danger={props.danger}
      busy={busy}
      onClose={onClose}
      onSubmit={submit}
    >
      <p className="dialog-text">{props.text(<strong>{category?.name}</strong>)}</p>
      <Input
        type="password"
        label="Password"
        placeholder="Enter password"
        value={password}
        error={error}
        onChange={(event) => {
          setPassword(event.target.value);
          setError("");
        }}
        {...{ [AUTOFOCUS_ATTRIBUTE]: "" }}
      />
    </LockDialogFrame>
  );
}
