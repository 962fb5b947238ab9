import { useState } from "react";
import type { Category } from "../../store/types";
import { useApp, useAppStore } from "../../store/AppProvider";
import { nowTimestamp } from "../../store/timestamp";
import { Modal } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";
import { toast } from "../../primitives/toasts";
import { deleteStoredImage } from "../pictures";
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

  async function run(work: Exclude<Work, null>, change: () => Promise<string | null>) {
    if (!category || busy) return;
    setBusy(work);
    try {
      const message = await change();
      if (message === null) return;
      if (store.getState().selectedCategoryId === category.id) store.setSelectedCategoryId(null);
      toast.success(message);
      onClose();
    } catch {
      toast.error("Failed to delete category");
    } finally {
      setBusy(null);
    }
  }

  const moveToGeneral = () =>
    run("move", async () => {
      const next = moveLinksToGeneralThenDelete(store.getState().data, category!.id, nowTimestamp());
      if (!next) return null;
      store.setData(next);
      await store.save();
      return `Moved ${n} link(s) to General and deleted ${quoted}`;
    });

  const deleteAll = () =>
    run("delete", async () => {
      const { data: next, imagePaths } = deleteCategoryWithLinks(store.getState().data, category!.id);
      store.setData(next);
      await store.save();
      await Promise.all(imagePaths.map((path) => deleteStoredImage(path)));
      return n > 0 ? `Deleted ${quoted} and its ${n} link(s)` : `Deleted ${quoted}`;
    });

  const deleteEmpty = () =>
    run("delete", async () => {
      store.setData(deleteEmptyCategory(store.getState().data, category!.id));
      await store.save();
      return `Deleted ${quoted}`;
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
