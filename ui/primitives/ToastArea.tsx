import { useEffect, useRef } from "react";
import { createPortal } from "react-dom";
import hotToast, { Toaster, useToasterStore } from "react-hot-toast";
import { ToastMark } from "./ToastMark";
import { useDialogOpen } from "./useDialogOpen";

// A toast taken off the page while a dialog is open paints the blurred page behind the dialog
// again, a frame of up to 350 ms without a GPU; one dismissed then stays, faded out, until the
// last dialog closes.
const KEPT_UNDER_A_DIALOG_MS = 24 * 60 * 60 * 1000;

function useDismissedToastsKeptUnderDialogs(): boolean {
  const dialogOpen = useDialogOpen();
  const { toasts } = useToasterStore();
  const dismissed = useRef<string[]>([]);
  dismissed.current = toasts.filter((t) => t.dismissed).map((t) => t.id);
  useEffect(() => {
    if (!dialogOpen) for (const id of dismissed.current) hotToast.remove(id);
  }, [dialogOpen]);
  return dialogOpen;
}

// Beside the page's root, not in it: a toast stays readable above an open dialog instead of
// under its dim and blur, and its animation does not repaint the blurred page behind.
export function ToastArea() {
  const dialogOpen = useDismissedToastsKeptUnderDialogs();
  return createPortal(
    <Toaster
      position="bottom-right"
      gutter={10}
      containerStyle={{ bottom: 20, right: 20 }}
      toastOptions={{
        className: "toast",
        removeDelay: dialogOpen ? KEPT_UNDER_A_DIALOG_MS : undefined,
        style: {
          maxWidth: 380,
          // Opaque rather than blurred: a backdrop-filter is redone on every frame without a GPU
          // for as long as a toast shows, a dialog's typing and a pin's frame included.
          background: "var(--color-toast)",
          color: "var(--color-text)",
          border: "1px solid var(--color-border-hover)",
          borderRadius: "var(--radius-lg)",
          fontSize: "13.5px",
          fontWeight: 500,
          lineHeight: 1.45,
          padding: "12px 16px",
          boxShadow: "var(--shadow-lg)",
        },
        success: { icon: <ToastMark kind="success" /> },
        error: { icon: <ToastMark kind="error" /> },
        loading: { iconTheme: { primary: "var(--color-primary)", secondary: "var(--color-border-hover)" } },
      }}
    />,
    document.body,
  );
}
