// Marks the document while any dialog is open: the page behind dialogs is blurred through it.
let openDialogs = 0;
const listeners = new Set<() => void>();

export const DIALOG_OPEN_CLASS = "dialog-open";

function setMarked(marked: boolean): void {
  document.body.classList.toggle(DIALOG_OPEN_CLASS, marked);
  for (const listener of listeners) listener();
}

// Answers the unmarking for when this dialog closes; the mark stays while another is open.
export function markDialogOpen(): () => void {
  openDialogs += 1;
  if (openDialogs === 1) setMarked(true);
  return () => {
    openDialogs -= 1;
    if (openDialogs === 0) setMarked(false);
  };
}

export function isDialogOpen(): boolean {
  return openDialogs > 0;
}

// Called whenever the first dialog opens or the last one closes.
export function subscribeToDialogOpen(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
