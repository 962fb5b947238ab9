// Marks the document while any dialog is open: the page behind dialogs is blurred through it.
let openDialogs = 0;

const DIALOG_OPEN_CLASS = "dialog-open";

// Answers the unmarking for when this dialog closes; the mark stays while another is open.
export function markDialogOpen(): () => void {
  openDialogs += 1;
  document.body.classList.add(DIALOG_OPEN_CLASS);
  return () => {
    openDialogs -= 1;
    if (openDialogs === 0) document.body.classList.remove(DIALOG_OPEN_CLASS);
  };
}
