import { useCallback, useEffect, useLayoutEffect, useMemo, useState } from "react";
import { Lock, Plus, SearchX, Sparkles } from "lucide-react";
import type { Category, Link } from "../store/types";
import { useApp, useAppSelector, useAppStore } from "../store/AppProvider";
import { ConfirmModal } from "../primitives/ConfirmModal";
import { useHeldWhileDialogOpen } from "../primitives/useHeldWhileDialogOpen";
import { EmptyState } from "../primitives/EmptyState";
import { toast } from "../primitives/toasts";
import { UnlockCategoryDialog } from "../protection/categoryLocks/UnlockCategoryDialog";
import { categoryState } from "./categories/categoryRules";
import { LinkEditor } from "./links/LinkEditor";
import { LinkDetailsDialog } from "./actions/LinkDetailsDialog";
import { MoveLinkDialog } from "./actions/MoveLinkDialog";
import { copyLinkUrl, deleteLink, openLink, togglePin } from "./actions/linkFlows";
import { toastWithUndo } from "./actions/undoableDelete";
import { Sidebar } from "./browsing/Sidebar";
import { Toolbar } from "./browsing/Toolbar";
import { LinkCard } from "./browsing/LinkCard";
import { LinkRow } from "./browsing/LinkRow";
import { PageFooter } from "./browsing/PageFooter";
import { usePaging } from "./browsing/usePaging";
import { pageWindow } from "./browsing/paging";
import { prepareBrowsing, visibleList } from "./browsing/visibleLinks";
import { whenIdle } from "./browsing/whenIdle";
import { nextTask } from "../store/nextTask";
import { useEntrance } from "./browsing/useEntrance";
import { markFirstPaint } from "./browsing/markFirstPaint";
import { markResultsCommitted } from "./browsing/markResultsCommitted";
import type { LinkAction } from "./browsing/linkActions";
import { DuplicatesDialog } from "./duplicates/DuplicatesDialog";
import { ADD_LINK_EVENT, type AddLinkDetail } from "./addLinkEvent";
import "../theme/panelShadow/panelShadow.css";
import "./workspace.css";

interface AddDialog {
  initialUrl: string;
  defaultCategoryId: string | null;
}

export function Workspace() {
  const app = useApp();
  const store = useAppStore();
  const { data, selectedCategoryId, unlockedCategoryIds, sortMode, viewMode } = app;
  const searchQuery = useAppSelector((state) => state.searchQuery);

  const [adding, setAdding] = useState<AddDialog | null>(null);
  const [editing, setEditing] = useState<Link | null>(null);
  const [openKey, setOpenKey] = useState(0);
  const [deleting, setDeleting] = useState<Link | null>(null);
  const [deleteBusy, setDeleteBusy] = useState(false);
  const [moving, setMoving] = useState<Link | null>(null);
  const [details, setDetails] = useState<Link | null>(null);
  const [unlocking, setUnlocking] = useState<Category | null>(null);
  const [findingDuplicates, setFindingDuplicates] = useState(false);

  const openAdd = useCallback((initialUrl = "", defaultCategoryId: string | null = store.getState().selectedCategoryId) => {
    setOpenKey((k) => k + 1);
    setAdding({ initialUrl, defaultCategoryId });
  }, [store]);

  // The quick-add entry: every other dialog gives way to a fresh add dialog.
  useEffect(() => {
    const onAddLink = (event: Event) => {
      const detail = (event as CustomEvent<AddLinkDetail | undefined>).detail;
      setEditing(null);
      setDeleting(null);
      setMoving(null);
      setUnlocking(null);
      setDetails(null);
      openAdd(detail?.initialUrl ?? "");
    };
    window.addEventListener(ADD_LINK_EVENT, onAddLink);
    return () => window.removeEventListener(ADD_LINK_EVENT, onAddLink);
  }, [openAdd]);

  const visible = useMemo(
    () =>
      visibleList(data.links, {
        categories: data.categories,
        selectedCategoryId,
        unlockedCategoryIds,
        searchQuery,
        searchSensitiveEnabled: Boolean(data.settings.searchSensitiveEnabled),
        sortMode,
      }),
    [data.links, data.categories, data.settings.searchSensitiveEnabled, selectedCategoryId, unlockedCategoryIds, searchQuery, sortMode],
  );
  // The first keystroke after a load or a change finds its search text already built.
  useEffect(() => {
    let wanted = true;
    const cancel = whenIdle(
      () => void prepareBrowsing(data.links, sortMode, Boolean(data.settings.searchSensitiveEnabled), nextTask, () => wanted),
    );
    return () => {
      wanted = false;
      cancel();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [data.links, data.settings.searchSensitiveEnabled]);
  const paging = usePaging(viewMode, [selectedCategoryId, searchQuery, sortMode]);
  const window_ = pageWindow(visible.total, paging.pageSize, paging.page);
  const pageLinks = useMemo(() => visible.page(window_.start, window_.end), [visible, window_.start, window_.end]);
  const shown = useHeldWhileDialogOpen({ pageLinks, total: visible.total, window: window_ });

  // The list's entrance plays when a list is shown anew, not for every search keystroke.
  const entering = useEntrance(`${selectedCategoryId ?? ""}|${viewMode}|${sortMode}|${paging.page}`);
  const stagger = entering ? " stagger" : "";

  useLayoutEffect(markResultsCommitted, [visible]);
  const hasCards = pageLinks.length > 0;
  useEffect(() => {
    markFirstPaint("workspace-painted");
    if (hasCards) markFirstPaint("first-card-painted");
  }, [hasCards]);

  // Stable, so the toolbar is not drawn again for a keystroke.
  const addLink = useCallback(() => openAdd(), [openAdd]);
  const findDuplicates = useCallback(() => setFindingDuplicates(true), []);

  const selected = data.categories.find((c) => c.id === selectedCategoryId) ?? null;
  const selectedClosed = selected !== null && categoryState(selected, unlockedCategoryIds) === "closed";

  // Stable, so a card whose link did not change is not drawn again on a keystroke.
  const onAction = useCallback(
    (action: LinkAction, link: Link) => {
      switch (action) {
        case "view-detail":
          return setDetails(link);
        case "open":
          return void openLink(store, link);
        case "copy-url":
          return void copyLinkUrl(link);
        case "edit":
          setOpenKey((k) => k + 1);
          return setEditing(link);
        case "move":
          return setMoving(link);
        case "pin":
        case "unpin":
          return void togglePin(store, link);
        case "delete":
          return setDeleting(link);
      }
    },
    [store],
  );

  async function confirmDelete() {
    if (!deleting || deleteBusy) return;
    setDeleteBusy(true);
    try {
      toastWithUndo("Link deleted", await deleteLink(store, deleting));
      setDeleting(null);
    } catch {
      toast.error("Failed to delete link");
    } finally {
      setDeleteBusy(false);
    }
  }

  let main;
  if (selected && selectedClosed) {
    main = (
      <EmptyState
        icon={<Lock size={28} />}
        title="Category Locked"
        description="This category is password protected. Click to unlock."
        action={{ label: "Unlock Category", onClick: () => setUnlocking(selected), icon: <Lock size={16} /> }}
      />
    );
  } else if (shown.total === 0) {
    main =
      searchQuery !== "" ? (
        <EmptyState icon={<SearchX size={28} />} title="No links found" description="Try a different search term" />
      ) : (
        <EmptyState
          icon={<Sparkles size={28} />}
          title="No links yet"
          description="Add your first link to get started"
          action={{ label: "Add Link", onClick: () => openAdd(), icon: <Plus size={16} /> }}
        />
      );
  } else {
    const addTile = selected ? (
      <button type="button" className={`add-link-tile ${viewMode === "list" ? "is-row" : ""}`} onClick={() => openAdd("", selected.id)}>
        <Plus size={18} /> Add Link
      </button>
    ) : null;
    main =
      viewMode === "list" ? (
        <div className={`link-list${stagger}`}>
          {shown.pageLinks.map((link) => (
            <LinkRow key={link.id} link={link} onAction={onAction} />
          ))}
          {addTile}
        </div>
      ) : (
        <div className={`link-grid size-${data.settings.cardSize}${stagger}`}>
          {shown.pageLinks.map((link) => (
            <LinkCard key={link.id} link={link} cardSize={String(data.settings.cardSize)} onAction={onAction} />
          ))}
          {addTile}
        </div>
      );
  }

  return (
    <div className="workspace">
      <Sidebar onUnlock={setUnlocking} />
      <section className="workspace-main">
        <Toolbar onAddLink={addLink} onFindDuplicates={findDuplicates} />
        <div className="workspace-heading">
          <h1 className="title-display workspace-title">{selected ? selected.name : "All Links"}</h1>
        </div>
        <div className="workspace-content scroll-area">{main}</div>
        {shown.total > 0 && !selectedClosed ? (
          <PageFooter window={shown.window} total={shown.total} pageSize={paging.pageSize} onPage={paging.setPage} onPageSize={paging.choosePageSize} />
        ) : null}
      </section>

      <LinkEditor
        open={adding !== null}
        openKey={openKey}
        link={null}
        initialUrl={adding?.initialUrl}
        defaultCategoryId={adding?.defaultCategoryId}
        onClose={() => setAdding(null)}
        onShowDuplicate={setDetails}
      />
      <LinkEditor open={editing !== null} openKey={openKey} link={editing} onClose={() => setEditing(null)} onShowDuplicate={setDetails} />
      <ConfirmModal
        open={deleting !== null}
        onClose={() => setDeleting(null)}
        onConfirm={confirmDelete}
        title="Delete Link"
        message={`Are you sure you want to delete "${deleting?.name ?? ""}"? This cannot be undone.`}
        confirmLabel="Delete"
        variant="danger"
        busy={deleteBusy}
      />
      <MoveLinkDialog link={moving} onClose={() => setMoving(null)} />
      <LinkDetailsDialog
        link={details}
        onClose={() => setDetails(null)}
        onEdit={(link) => {
          setDetails(null);
          // Details opened from an editor's duplicate notice lie over that editor.
          setAdding(null);
          onAction("edit", link);
        }}
        onDelete={(link) => {
          setDetails(null);
          setDeleting(link);
        }}
      />
      <DuplicatesDialog open={findingDuplicates} onClose={() => setFindingDuplicates(false)} onDelete={setDeleting} />
      <UnlockCategoryDialog category={unlocking} onClose={() => setUnlocking(null)} />
    </div>
  );
}
