import type { BrowsableLink, LockableCategory } from "./browsableLink";
import { isSearchActive, linkMatches, searchNeedle } from "./searchLinks";
import { sortLinks } from "./sortLinks";

export interface BrowsingState {
  categories: readonly LockableCategory[];
  selectedCategoryId: string | null;
  unlockedCategoryIds: ReadonlySet<string>;
  searchQuery: string;
  searchSensitiveEnabled: boolean;
  sortMode: string;
}

// Locks are applied before search and sort: a locked category's links show only inside that
// very category, once it is open, never under "All Links" or in a workspace-wide search.
export function visibleLinks<L extends BrowsableLink>(links: readonly L[], state: BrowsingState): L[] {
  const locked = new Set(state.categories.filter((c) => c.isLocked).map((c) => c.id));
  const selected = state.selectedCategoryId;
  const selectedIsOpen = selected !== null && state.unlockedCategoryIds.has(selected);
  const searching = isSearchActive(state.searchQuery);
  const needle = searchNeedle(state.searchQuery);

  const kept = links.filter((link) => {
    if (selected !== null && link.categoryId !== selected) return false;
    if (locked.has(link.categoryId) && !(link.categoryId === selected && selectedIsOpen)) return false;
    return !searching || linkMatches(link, needle, state.searchSensitiveEnabled);
  });
  return sortLinks(kept, state.sortMode);
}
