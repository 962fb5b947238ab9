import type { BrowsableLink } from "./browsableLink";
import { browsingIndex, type BrowsingScope } from "./browsingIndex";
import { isSearchActive, searchNeedle } from "./searchLinks";
import { SORT_MODES } from "./sortLinks";

export interface BrowsingState extends BrowsingScope {
  searchQuery: string;
  searchSensitiveEnabled: boolean;
  sortMode: string;
}

// The links to list, in order: the scope (category and locks), then the search, then the sort.
// The sort mode's order of all records is kept, so this only walks it and keeps what passes.
export function visibleLinks<L extends BrowsableLink>(links: readonly L[], state: BrowsingState): L[] {
  const list = visibleList(links, state);
  return list.page(0, list.total);
}

export interface VisibleList<L> {
  total: number;
  // The visible links from rank `start` up to (not including) `end`.
  page(start: number, end: number): L[];
}

// The same links as a count and pages: a page is found without gathering every visible link,
// which at 100 000 links costs more than the click or key that asked.
export function visibleList<L extends BrowsableLink>(links: readonly L[], state: BrowsingState): VisibleList<L> {
  const index = browsingIndex(links);
  const shown = index.shown(state);
  const matched = isSearchActive(state.searchQuery)
    ? index.matches(searchNeedle(state.searchQuery), state.searchSensitiveEnabled)
    : null;
  const passes = (i: number) => shown[i] === 1 && (matched === null || matched.flags[i] === 1);
  let total = 0;
  if (matched === null) {
    for (let i = 0; i < links.length; i++) total += shown[i];
  } else {
    for (const i of matched.records) total += shown[i];
  }
  return {
    total,
    page(start, end) {
      const order = index.order(state.sortMode);
      const page: L[] = [];
      for (let k = 0, rank = 0; k < order.length && rank < end; k++) {
        const i = order[k];
        if (!passes(i)) continue;
        if (rank >= start) page.push(links[i]);
        rank++;
      }
      return page;
    },
  };
}

// Whether the search for `query` fits in the frame of the key that typed it (see
// `BrowsingIndex.searchesQuickly`); no search at all always does.
export function searchIsQuick(links: readonly BrowsableLink[], query: string, includeSensitive: boolean): boolean {
  return !isSearchActive(query) || browsingIndex(links).searchesQuickly(searchNeedle(query), includeSensitive);
}

// Builds what the first keystroke and the current sort need, ahead of them (for idle time);
// then the search texts and the other sorts' orders a slice at a time, between calls of
// `nextSlice`, while `stillWanted`.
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
  for (const { value } of SORT_MODES) if (stillWanted()) await index.prepareOrder(value, nextSlice, stillWanted);
}
