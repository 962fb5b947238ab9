// A saved delete that can be taken back for a while: the pictures it would remove stay on disk
// until then, and the success toast carries "Undo".
import type { AppStore } from "../../store/appStore";
import type { AppData } from "../../store/types";
import { toast } from "../../primitives/toasts";
import { deleteImagesLater } from "../pictures";
import { restoreDeleted, whatWasDeleted } from "./undoDelete";

export const UNDO_WINDOW_MS = 10_000;

export interface UndoableDelete {
  // Puts the deleted records back and saves once; false when the save failed (the restored
  // records stay in memory, like any change whose save failed).
  undo(): Promise<boolean>;
}

// Call right after the delete's own save succeeded, with the documents around its change.
export function recordDelete(store: AppStore, before: AppData, after: AppData, imagePaths: readonly string[]): UndoableDelete {
  const deleted = whatWasDeleted(before, after);
  const pictures = deleteImagesLater(imagePaths, UNDO_WINDOW_MS);
  let undone = false;
  return {
    async undo() {
      if (undone) return true;
      undone = true;
      pictures.cancel();
      store.setData((current) => restoreDeleted(current, deleted));
      try {
        await store.save();
        return true;
      } catch {
        return false;
      }
    },
  };
}

export function toastWithUndo(message: string, undoable: UndoableDelete): void {
  toast.successWithAction(
    message,
    {
      label: "Undo",
      onClick: () =>
        void undoable.undo().then((saved) => (saved ? toast.success("Restored") : toast.error("Failed to undo delete"))),
    },
    UNDO_WINDOW_MS,
  );
}
