import { ArrowDownAZ, CopyCheck, ArrowDownZA, CalendarPlus, History, LayoutGrid, List, ListOrdered, Plus, Settings, TrendingUp } from "lucide-react";
import { memo, useCallback, type ReactNode } from "react";
import { useApp, useAppSelector, useAppStore } from "../../store/AppProvider";
import { FloatingMenu } from "../../primitives/FloatingMenu";
import { Button, IconButton } from "../../primitives/Button";
import { SORT_MODES, sortModeLabel, type SortMode } from "./sortLinks";
import { SearchField } from "./SearchField";
import { searchIsQuick } from "./visibleLinks";

const SORT_GLYPHS: Record<SortMode, (size: number) => ReactNode> = {
  manual: (s) => <ListOrdered size={s} />,
  "a-z": (s) => <ArrowDownAZ size={s} />,
  "z-a": (s) => <ArrowDownZA size={s} />,
  "recently-added": (s) => <CalendarPlus size={s} />,
  "recently-opened": (s) => <History size={s} />,
  "most-opened": (s) => <TrendingUp size={s} />,
};

// The field follows the query on its own, so a keystroke does not draw the whole toolbar again.
function WorkspaceSearch() {
  const query = useAppSelector((state) => state.searchQuery);
  const store = useAppStore();
  const searchesAtOnce = useCallback(
    (text: string) => {
      const { data } = store.getState();
      return searchIsQuick(data.links, text, Boolean(data.settings.searchSensitiveEnabled));
    },
    [store],
  );
  return <SearchField query={query} onQuery={store.setSearchQuery} searchesAtOnce={searchesAtOnce} />;
}

export const Toolbar = memo(function Toolbar({ onAddLink, onFindDuplicates }: { onAddLink: () => void; onFindDuplicates?: () => void }) {
  const { viewMode, setViewMode, sortMode, setSortMode, setCurrentScreen } = useApp();
  const glyph = SORT_GLYPHS[sortMode as SortMode] ?? SORT_GLYPHS.manual;
  return (
    <div className="toolbar">
      <WorkspaceSearch />
      <div className="segmented glass-panel-soft" role="group" aria-label="View">
        <IconButton
          title="Grid view (Ctrl/Cmd + 1)"
          icon={<LayoutGrid size={17} />}
          className={viewMode === "grid" ? "is-active" : ""}
          aria-pressed={viewMode === "grid"}
          onClick={() => setViewMode("grid")}
        />
        <IconButton
          title="List view (Ctrl/Cmd + 2)"
          icon={<List size={17} />}
          className={viewMode === "list" ? "is-active" : ""}
          aria-pressed={viewMode === "list"}
          onClick={() => setViewMode("list")}
        />
      </div>
      <FloatingMenu
        align="right"
        items={SORT_MODES.map((mode) => ({
          label: mode.label,
          icon: SORT_GLYPHS[mode.value](16),
          selected: mode.value === sortMode,
          action: () => setSortMode(mode.value),
        }))}
        trigger={({ ref, toggle, open }) => (
          <IconButton
            ref={ref}
            variant="subtle"
            title={`Sort: ${sortModeLabel(sortMode)}`}
            icon={glyph(17)}
            aria-expanded={open}
            onClick={toggle}
          />
        )}
      />
      {onFindDuplicates ? (
        <IconButton variant="subtle" title="Find duplicates" icon={<CopyCheck size={17} />} onClick={onFindDuplicates} />
      ) : null}
      <Button variant="primary" icon={<Plus size={17} />} title="Add link from clipboard when available (Ctrl/Cmd + N)" onClick={onAddLink}>
        Add Link
      </Button>
      <IconButton variant="subtle" title="Settings (Ctrl/Cmd + ,)" icon={<Settings size={17} />} onClick={() => setCurrentScreen("settings")} />
    </div>
  );
});
