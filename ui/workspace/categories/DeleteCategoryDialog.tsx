import { useState } from "react";
import type { Category } from "../../store/types";
import { useApp, useAppStore } from "../../store/AppProvider";
import { nowTimestamp } from "../../store/timestamp";
import { Modal } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";
import { toast } from "../../primitives/toasts";
import { recordDelete, toastWithUndo } from "../actions/undoableDelete";
import { countLinksOf, deleteCategoryWithLinks, deleteEmptyCategory, moveLinksToGeneralThenDelete } from "./deleteCategory";
import { GENERAL_CATEGORY_NAME } from "./categoryRules";

type Work = "move" | "delete" | null;

export function DeleteCategoryDialog({ category, onClose }: { category: Category | null; onClose: () => void }) {
  const { data } = useApp();
  const store = useAppStore();
  const [busy, setBusy] = useState<Work>(null);
  const open = category !== null;
  const n = category ? countLinksOf(data.links, category.id) : 0;
  const hasGeneral = data.categories.some((c) => c.name === GENERAL_CATEGORY_NAME && c.id !== category?.id);
  const quoted = `"${category?.name ?? ""}"`;

  // `change` makes the change in memory and answers the toast text, the pictures the delete
  // removes, or null when there is nothing to do.
  async function run(work: Exclude<Work, null>, change: () => { message: string; imagePaths?: string[] } | null) {
    if (!category || busy) return;
    setBusy(work);
    try {
      const before = store.getState().data;
      const outcome = change();
      if (outcome === null) return;
      const after = store.getState().data;
      await store.save();
      const undoable = recordDelete(store, before, after, outcome.imagePaths ?? []);
      if (store.getState().selectedCategoryId === category.id) store.setSelectedCategoryId(null);
      toastWithUndo(outcome.message, undoable);
      onClose();
    } catch {
      toast.error("Failed to delete category");
    } finally {
      setBusy(null);
    }
  }

  const moveToGeneral = () =>
    run("move", () => {
      const next = moveLinksToGeneralThenDelete(store.getState().data, category!.id, nowTimestamp());
      if (!next) return null;
      store.setData(next);
      return { message: `Moved ${n} link(s) to General and deleted ${quoted}` };
    });

  const deleteAll = () =>
    run("delete", () => {
      const { data: next, imagePaths } = deleteCategoryWithLinks(store.getState().data, category!.id);
      store.setData(next);
      return { message: n > 0 ? `Deleted ${quoted} and its ${n} link(s)` : `Deleted ${quoted}`, imagePaths };
    });

  const deleteEmpty = () =>
    run("delete", () => {
      store.setData(deleteEmptyCategory(store.getState().data, category!.id));
      return { message: `Deleted ${quoted}` };
    });

  return (
    <Modal open={open} onClose={onClose} size="sm" title="Delete Category">
      {category && n > 0 ? (
        <div className="dialog-form">
          <p className="dialog-text">
            <strong>{category.name}</strong> contains <strong>{n}</strong> {n === 1 ? "link" : "links"}. What would you
            like to do?
          </p>
          <div className="dialog-stack">
            {hasGeneral ? (
              <Button variant="secondary" fullWidth busy={busy === "move"} disabled={busy === "delete"} onClick={moveToGeneral}>
                Move links to General, then delete
              </Button>
            ) : null}
            <Button variant="danger" fullWidth busy={busy === "delete"} disabled={busy === "move"} onClick={deleteAll}>
              Delete links and category
            </Button>
            <Button variant="ghost" fullWidth disabled={busy !== null} onClick={onClose}>
              Cancel
            </Button>
          </div>
        </div>
      ) : category ? (
        <div className="dialog-form">
          <p className="dialog-text">
            Are you sure you want to delete <strong>{category.name}</strong>? This category has no links.
          </p>
          <div className="dialog-actions">
            <Button variant="secondary" disabled={busy !== null} onClick={onClose}>
              Cancel
            </Button>
            <Button variant="danger" busy={busy === "delete"} onClick={deleteEmpty}>
              Delete
            </Button>
          </div>
        </div>
      ) : null}
    </Modal>
  );
}
