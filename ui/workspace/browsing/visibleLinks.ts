import type { BrowsableLink } from "./browsableLink";
import { browsingIndex, type BrowsingScope } from "./browsingIndex";
import { isSearchActive, searchNeedle } from "./searchLinks";

export interface BrowsingState extends BrowsingScope {
  searchQuery: string;
  searchSensitiveEnabled: boolean;
  sortMode: string;
}

// The links to list, in order: the scope (category and locks), then the search, then the sort.
// The sort mode's order of all records is kept, so this only walks it and keeps what passes.
export function visibleLinks<L extends BrowsableLink>(links: readonly L[], state: BrowsingState): L[] {
  const index = browsingIndex(links);
  const shown = index.shown(state);
  const matched = isSearchActive(state.searchQuery)
    ? index.matches(searchNeedle(state.searchQuery), state.searchSensitiveEnabled)
    : null;
  const order = index.order(state.sortMode);
  const visible: L[] = [];
  for (let k = 0; k < order.length; k++) {
    const i = order[k];
    if (shown[i] && (matched === null || matched[i])) visible.push(links[i]);
  }
  return visible;
}

// Builds what the first keystroke and the current sort need, ahead of them (for idle time);
// the search texts a slice at a time, between calls of `nextSlice`, while `stillWanted`.
export async function prepareBrowsing(
  links: readonly BrowsableLink[],
  sortMode: string,
  includeSensitive: boolean,
  nextSlice: () => Promise<void>,
  stillWanted: () => boolean,
): Promise<void> {
  const index = browsingIndex(links);
  index.order(sortMode);
  await index.prepareSearchText("plain", nextSlice, stillWanted);
  if (includeSensitive && stillWanted()) await index.prepareSearchText("sensitive", nextSlice, stillWanted);
}
