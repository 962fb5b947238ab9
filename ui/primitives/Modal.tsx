import { useEffect, useId, useLayoutEffect, useRef, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { X } from "lucide-react";
import { markDialogOpen } from "./dialogOpenMark";
import "./primitives.css";

export type ModalSize = "sm" | "md" | "lg";

export interface ModalProps {
  open: boolean;
  onClose: () => void;
  title?: ReactNode;
  size?: ModalSize;
  showClose?: boolean;
  children: ReactNode;
  className?: string;
}

const FOCUSABLE =
  'button:not([disabled]), a[href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

// Content marks the control that should take focus with this attribute.
export const AUTOFOCUS_ATTRIBUTE = "data-autofocus";

export function Modal({ open, onClose, title, size = "md", showClose = true, children, className }: ModalProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;
  const titleId = useId();

  // Every open dialog listens, so one Escape closes all of them through their own guards.
  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") closeRef.current();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [open]);

  // Before the first paint, so the dialog never shows over an unblurred page.
  useLayoutEffect(() => (open ? markDialogOpen() : undefined), [open]);

  useEffect(() => {
    if (!open) return;
    const box = boxRef.current;
    if (!box) return;
    const marked = box.querySelector<HTMLElement>(`[${AUTOFOCUS_ATTRIBUTE}]`);
    const first = marked ?? box.querySelector<HTMLElement>(FOCUSABLE);
    first?.focus();
  }, [open]);

  if (!open) return null;
  const showHeader = Boolean(title) || showClose;

  return createPortal(
    <div
      className="modal-backdrop animate-fade-in"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={boxRef}
        className={`modal modal-${size} glass-panel-strong animate-scale-in ${className ?? ""}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby={title ? titleId : undefined}
      >
        {showHeader ? (
          <div className="modal-header">
            {title ? (
              <h2 className="modal-title" id={titleId}>
                {title}
              </h2>
            ) : (
              <span />
            )}
            {showClose ? (
              <button type="button" className="modal-close" aria-label="Close" onClick={onClose}>
                <X size={18} />
              </button>
            ) : null}
          </div>
        ) : null}
        <div className="modal-body">{children}</div>
      </div>
    </div>,
    document.body,
  );
}
