import type { BrowsableLink, LockableCategory } from "./browsableLink";
import {
  buildSearchText,
  buildSearchTextInSlices,
  searchTextAfterSplice,
  canScan,
  linkMatches,
  findMatches,
  findMatchesAmong,
  type SearchKind,
  type SearchText,
  type TextMatches,
} from "./searchLinks";
import { orderAfterSplice, sortOrder, sortOrderInSlices } from "./sortLinks";
import { recordSplice } from "./recordSplice";

// Where a record may show: locks are applied before search and sort, so a locked category's
// links show only inside that very category, once it is open, never under "All Links" or in a
// workspace-wide search.
export interface BrowsingScope {
  categories: readonly LockableCategory[];
  selectedCategoryId: string | null;
  unlockedCategoryIds: ReadonlySet<string>;
}

interface LastSearch {
  needle: string;
  includeSensitive: boolean;
  matches: readonly number[];
  byText: ReadonlyMap<SearchKind, TextMatches>;
}

interface LastScope {
  scope: BrowsingScope;
  shown: Uint8Array;
}

// A refined search tests the last matches one by one; past this share of the records one
// scan of the whole text is cheaper.
const REFINE_LIMIT = 0.25;

// A search that tests at most this many records takes a few milliseconds at most: it fits in
// the frame of the key that typed it.
const QUICK_SEARCH_RECORDS = 25000;

// A sort's order, or how to get it from the order of the records before a single change: the
// current sort's is settled when the page draws the change, the others' in idle time (at
// 100 000 links each is a fresh copy of 400 KB, six of them in a delete's click).
type KeptOrder = Int32Array | (() => Int32Array);

// What browsing derives from one set of records: each sort mode's order, the search texts, the
// last search, the last scope and the count of each category. Built when first asked for and
// kept while the set is current, so a keystroke only filters: it neither sorts nor lower-cases
// again.
export class BrowsingIndex {
  private readonly orders = new Map<string, KeptOrder>();
  private readonly texts = new Map<SearchKind, SearchText>();
  private lastSearch: LastSearch | null = null;
  private lastScope: LastScope | null = null;
  private counts: Map<string, number> | null = null;

  constructor(private readonly links: readonly BrowsableLink[]) {}

  // The index of `links` when they are these records with one replaced (a pin, a visit, an
  // edit), taken out (a deletion) or put in (a new link): the kept sort orders move, drop or
  // place that one record, the kept search texts replace its text, the kept scope and counts
  // follow it; at 100 000 links building them afresh takes seconds.
  successor(links: readonly BrowsableLink[]): BrowsingIndex {
    const next = new BrowsingIndex(links);
    const splice = recordSplice(this.links, links);
    if (splice === null) return next;
    const { at, removed, added } = splice;
    for (const [mode, kept] of this.orders) next.orders.set(mode, () => orderAfterSplice(settled(kept), links, splice, mode));
    for (const [kind, text] of this.texts) next.texts.set(kind, searchTextAfterSplice(text, this.links, links, splice, kind));
    if (this.lastScope) {
      const was = this.lastScope.shown;
      const shown = new Uint8Array(links.length);
      shown.set(was.subarray(0, at));
      shown.set(was.subarray(at + removed), at + added);
      if (added) shown[at] = isShown(links[at], scopeRule(this.lastScope.scope)) ? 1 : 0;
      next.lastScope = { scope: this.lastScope.scope, shown };
    }
    if (this.counts) {
      next.counts = new Map(this.counts);
      if (removed) count(next.counts, this.links[at].categoryId, -1);
      if (added) count(next.counts, links[at].categoryId, 1);
    }
    return next;
  }

  order(mode: string): Int32Array {
    const kept = this.orders.get(mode);
    if (kept instanceof Int32Array) return kept;
    const order = kept ? kept() : sortOrder(this.links, mode);
    this.orders.set(mode, order);
    return order;
  }

  // Builds a sort's order ahead of a switch to it, a slice at a time; a switch that comes first
  // sorts at once and this work is dropped.
  async prepareOrder(mode: string, nextSlice: () => Promise<void>, stillWanted: () => boolean): Promise<void> {
    if (this.orders.has(mode)) {
      this.order(mode);
      return;
    }
    const order = await sortOrderInSlices(this.links, mode, nextSlice, () => stillWanted() && !this.orders.has(mode));
    if (order && !this.orders.has(mode)) this.orders.set(mode, order);
  }

  searchText(kind: SearchKind): SearchText {
    let text = this.texts.get(kind);
    if (!text) {
      text = buildSearchText(this.links, kind);
      this.texts.set(kind, text);
    }
    return text;
  }

  // Builds the search text ahead of the first keystroke, a slice at a time; a keystroke that
  // comes first builds it at once and this work is dropped.
  async prepareSearchText(kind: SearchKind, nextSlice: () => Promise<void>, stillWanted: () => boolean): Promise<void> {
    const kept = this.texts.get(kind);
    if (kept) {
      // A text that followed a change is pieces; reading it once joins them now, in idle time,
      // not in the next keystroke or change.
      kept.text.charCodeAt(0);
      return;
    }
    const text = await buildSearchTextInSlices(this.links, kind, nextSlice, () => stillWanted() && !this.texts.has(kind));
    if (text && !this.texts.has(kind)) this.texts.set(kind, text);
  }

  // Whether a search for `needle` tests few records of search texts already built. Building a
  // text first or testing each record costs far more, and so does a scan of every record's text
  // at 100 000 links (5–40 ms).
  searchesQuickly(needle: string, includeSensitive: boolean): boolean {
    if (!canScan(needle) || !this.texts.has("plain") || (includeSensitive && !this.texts.has("sensitive"))) return false;
    const tested = this.refinable(needle, includeSensitive)?.matches.length ?? this.links.length;
    return tested <= QUICK_SEARCH_RECORDS;
  }

  // The last search when a search for `needle` can look among its matches only: a needle holding
  // the last one can only match records the last one matched.
  private refinable(needle: string, includeSensitive: boolean): LastSearch | null {
    const last = this.lastSearch;
    const refines =
      last !== null &&
      last.includeSensitive === includeSensitive &&
      needle.includes(last.needle) &&
      last.matches.length <= this.links.length * REFINE_LIMIT;
    return refines ? last : null;
  }

  shown(scope: BrowsingScope): Uint8Array {
    const last = this.lastScope?.scope;
    if (
      this.lastScope &&
      last!.categories === scope.categories &&
      last!.selectedCategoryId === scope.selectedCategoryId &&
      last!.unlockedCategoryIds === scope.unlockedCategoryIds
    ) {
      return this.lastScope.shown;
    }
    const rule = scopeRule(scope);
    const shown = new Uint8Array(this.links.length);
    this.links.forEach((link, i) => {
      if (isShown(link, rule)) shown[i] = 1;
    });
    this.lastScope = { scope, shown };
    return shown;
  }

  // How many records each category holds, by category id.
  categoryCounts(): ReadonlyMap<string, number> {
    if (!this.counts) {
      this.counts = new Map();
      for (const link of this.links) count(this.counts, link.categoryId, 1);
    }
    return this.counts;
  }

  // Records holding the lower-cased `needle`.
  matches(needle: string, includeSensitive: boolean): SearchMatches {
    const flags = new Uint8Array(this.links.length);
    const records: number[] = [];
    if (!canScan(needle)) {
      this.links.forEach((link, i) => {
        if (linkMatches(link, needle, includeSensitive)) {
          flags[i] = 1;
          records.push(i);
        }
      });
      this.lastSearch = null;
      return { flags, records };
    }
    const last = this.refinable(needle, includeSensitive);
    const kinds: SearchKind[] = includeSensitive ? ["plain", "sensitive"] : ["plain"];
    const byText = new Map<SearchKind, TextMatches>();
    for (const kind of kinds) {
      const text = this.searchText(kind);
      const found = last ? findMatchesAmong(text, needle, last.needle, last.byText.get(kind)!) : findMatches(text, needle);
      byText.set(kind, found);
      for (const record of found.records) {
        if (flags[record] === 1) continue;
        flags[record] = 1;
        records.push(record);
      }
    }
    this.lastSearch = { needle, includeSensitive, matches: records, byText };
    return { flags, records };
  }
}

function settled(kept: KeptOrder): Int32Array {
  return kept instanceof Int32Array ? kept : kept();
}

// The records a search matched: flagged by index, and listed (in no particular order) so a
// narrow search is counted without a walk over every record.
export interface SearchMatches {
  flags: Uint8Array;
  records: readonly number[];
}

interface ScopeRule {
  locked: ReadonlySet<string>;
  selected: string | null;
  selectedIsOpen: boolean;
}

function scopeRule(scope: BrowsingScope): ScopeRule {
  const selected = scope.selectedCategoryId;
  return {
    locked: new Set(scope.categories.filter((c) => c.isLocked).map((c) => c.id)),
    selected,
    selectedIsOpen: selected !== null && scope.unlockedCategoryIds.has(selected),
  };
}

function isShown(link: BrowsableLink, { locked, selected, selectedIsOpen }: ScopeRule): boolean {
  if (selected !== null && link.categoryId !== selected) return false;
  return !locked.has(link.categoryId) || (link.categoryId === selected && selectedIsOpen);
}

function count(counts: Map<string, number>, categoryId: string, by: number): void {
  const next = (counts.get(categoryId) ?? 0) + by;
  if (next === 0) counts.delete(categoryId);
  else counts.set(categoryId, next);
}

// Records are replaced on every change, never mutated, and a change makes a new array: the
// array's identity is a safe key, and an index goes when its array does.
const indexes = new WeakMap<readonly BrowsableLink[], BrowsingIndex>();
let latest: BrowsingIndex | null = null;

export function browsingIndex(links: readonly BrowsableLink[]): BrowsingIndex {
  let index = indexes.get(links);
  if (!index) {
    index = latest ? latest.successor(links) : new BrowsingIndex(links);
    indexes.set(links, index);
  }
  latest = index;
  return index;
}
