import { useSyncExternalStore } from "react";
import { isDialogOpen, subscribeToDialogOpen } from "./dialogOpenMark";

// Whether any dialog is open, redrawing the caller when the first opens or the last closes.
export function useDialogOpen(): boolean {
  return useSyncExternalStore(subscribeToDialogOpen, isDialogOpen, () => false);
}
