import type { FormEvent, ReactNode } from "react";
import { Modal } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";

interface LockDialogFrameProps {
  open: boolean;
  title: string;
  submitLabel: string;
  danger?: boolean;
  busy: boolean;
  onClose: () => void;
  onSubmit: () => void;
  children: ReactNode;
}

// The small form dialog shared by the three category-lock flows: Enter submits.
export function LockDialogFrame({ open, title, submitLabel, danger, busy, onClose, onSubmit, children }: LockDialogFrameProps) {
  return (
    <Modal open={open} onClose={onClose} size="sm" title={title}>
      <form
        className="dialog-form"
        onSubmit={(event: FormEvent) => {
          event.preventDefault();
          if (!busy) onSubmit();
        }}
      >
        {children}
        <div className="dialog-actions">
          <Button variant="secondary" onClick={onClose} disabled={busy}>
            Cancel
          </Button>
          <Button type="submit" variant={danger ? "danger" : "primary"} busy={busy}>
            {submitLabel}
          </Button>
        </div>
      </form>
    </Modal>
  );
}
