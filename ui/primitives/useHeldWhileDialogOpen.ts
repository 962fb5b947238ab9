import { useRef } from "react";
import { useDialogOpen } from "./useDialogOpen";

// `value` as it was when a dialog opened, until the last dialog closes. The page behind a dialog
// is blurred, and without a GPU any change beneath the blur paints the whole blur again: a
// confirmed delete's frame took 100–220 ms at 1 000 links, for a list no one can read, and
// about 20 ms with the list held. Dialogs mark and unmark in a layout effect, so the held value
// is let go before the frame that shows the page unblurred.
export function useHeldWhileDialogOpen<T>(value: T): T {
  const dialogOpen = useDialogOpen();
  const held = useRef(value);
  if (!dialogOpen) held.current = value;
  return held.current;
}
