import { memo, useCallback, useMemo, useState } from "react";
import { Layers, Plus } from "lucide-react";
import type { Category } from "../../store/types";
import { useApp, useAppSelector, useAppStore } from "../../store/AppProvider";
import type { AppStore } from "../../store/appStore";
import { nowTimestamp } from "../../store/timestamp";
import { toast } from "../../primitives/toasts";
import { useHeldWhileDialogOpen } from "../../primitives/useHeldWhileDialogOpen";
import { CategoryDialog } from "../categories/CategoryDialog";
import { DeleteCategoryDialog } from "../categories/DeleteCategoryDialog";
import { categoryState, reorderCategory, sortByPosition, type CategoryAction } from "../categories/categoryRules";
import { SetLockDialog } from "../../protection/categoryLocks/SetLockDialog";
import { RemoveLockDialog } from "../../protection/categoryLocks/RemoveLockDialog";
import { CategoryRow } from "./CategoryRow";
import { browsingIndex } from "./browsingIndex";
import { ProfileCard } from "./ProfileCard";

type Dialog = { kind: "add" } | { kind: "rename" | "delete" | "set-lock" | "remove-lock"; category: Category } | null;

// Drawn again when the workspace changes, not for each key typed in the search.
export const Sidebar = memo(function Sidebar({ onUnlock }: { onUnlock: (category: Category) => void }) {
  const { data, selectedCategoryId, setSelectedCategoryId, unlockedCategoryIds } = useApp();
  const searching = useAppSelector((state) => state.searchQuery !== "");
  const store = useAppStore();
  const [dialog, setDialog] = useState<Dialog>(null);
  const ordered = useMemo(() => sortByPosition(data.categories), [data.categories]);
  // Kept with the browsing index: a pin or an edit at 100 000 links does not count them all again.
  const counts = useHeldWhileDialogOpen(useMemo(() => browsingIndex(data.links).categoryCounts(), [data.links]));
  const total = useHeldWhileDialogOpen(data.links.length);

  // Stable, read from the live store, so the memoised rows are not drawn again by a change
  // elsewhere in the workspace.
  const act = useCallback(
    (category: Category, action: CategoryAction) => {
      switch (action) {
        case "lock":
          store.lockCategory(category.id);
          if (store.getState().selectedCategoryId === category.id) store.setSelectedCategoryId(null);
          return;
        case "move-up":
        case "move-down":
          return void reorder(store, category, action === "move-up" ? "up" : "down");
        default:
          setDialog({ kind: action, category });
      }
    },
    [store],
  );
  const open = useCallback(
    (category: Category) => {
      if (categoryState(category, store.getState().unlockedCategoryIds) === "closed") onUnlock(category);
      else store.setSelectedCategoryId(category.id);
    },
    [store, onUnlock],
  );

  const allSelected = selectedCategoryId === null && !searching;
  const categoryDialog = dialog?.kind === "add" || dialog?.kind === "rename";
  const target = (kind: string) => (dialog && dialog.kind === kind && "category" in dialog ? dialog.category : null);

  return (
    <aside className="sidebar glass-panel">
      <div className="sidebar-section">
        <p className="page-kicker">Workspace</p>
        <button type="button" className={`all-links ${allSelected ? "is-selected" : ""}`} onClick={() => setSelectedCategoryId(null)}>
          <span className="all-links-icon">
            <Layers size={18} />
          </span>
          <span className="all-links-text">
            <span className="all-links-title">All Links</span>
            <span className="all-links-subtitle">Everything in your workspace</span>
          </span>
          <span className="badge">{total}</span>
        </button>
      </div>
      <div className="sidebar-collections-head">
        <div>
          <p className="page-kicker">Collections</p>
          <p className="sidebar-count">{data.categories.length} categories</p>
        </div>
        <button type="button" className="sidebar-add" title="Add category" aria-label="Add category" onClick={() => setDialog({ kind: "add" })}>
          <Plus size={17} />
        </button>
      </div>
      <nav className="category-list scroll-area" aria-label="Categories">
        {ordered.length === 0 ? <p className="sidebar-empty">No categories yet</p> : null}
        {ordered.map((category, index) => (
          <CategoryRow
            key={category.id}
            category={category}
            state={categoryState(category, unlockedCategoryIds)}
            linkCount={counts.get(category.id) ?? 0}
            selected={selectedCategoryId === category.id}
            isFirst={index === 0}
            isLast={index === ordered.length - 1}
            onOpen={open}
            onAction={act}
          />
        ))}
      </nav>
      <ProfileCard />
      <CategoryDialog open={categoryDialog} category={target("rename")} onClose={() => setDialog(null)} />
      <DeleteCategoryDialog category={target("delete")} onClose={() => setDialog(null)} />
      <SetLockDialog category={target("set-lock")} onClose={() => setDialog(null)} />
      <RemoveLockDialog category={target("remove-lock")} onClose={() => setDialog(null)} />
    </aside>
  );
});

async function reorder(store: AppStore, category: Category, direction: "up" | "down") {
  const next = reorderCategory(store.getState().data.categories, category.id, direction, nowTimestamp());
  if (!next) return;
  store.setData((d) => ({ ...d, categories: next }));
  try {
    await store.save();
  } catch {
    toast.error("Failed to reorder category");
  }
}
