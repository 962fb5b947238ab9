import type { BrowsableLink } from "./browsableLink";
import type { Splice } from "./recordSplice";

export type SortMode = "manual" | "a-z" | "z-a" | "recently-added" | "recently-opened" | "most-opened";

export const SORT_MODES: { value: SortMode; label: string }[] = [
  { value: "manual", label: "Manual" },
  { value: "a-z", label: "A–Z" },
  { value: "z-a", label: "Z–A" },
  { value: "recently-added", label: "Recently Added" },
  { value: "recently-opened", label: "Recently Opened" },
  { value: "most-opened", label: "Most Opened" },
];

export function sortModeLabel(mode: string): string {
  return SORT_MODES.find((m) => m.value === mode)?.label ?? "Manual";
}

const collator = new Intl.Collator();

function timeOf(text: string): number {
  const ms = text ? Date.parse(text) : 0;
  return Number.isNaN(ms) ? 0 : ms;
}

type Key = number | string;
// Each mode maps a link to one key and compares keys; keys are computed once per link,
// not once per comparison, which matters at 100 000 links.
const MODES: Record<SortMode, { key: (link: BrowsableLink) => Key; compare: (a: Key, b: Key) => number }> = {
  manual: { key: (l) => Number(l.position) || 0, compare: (a, b) => (a as number) - (b as number) },
  "a-z": { key: (l) => String(l.name ?? ""), compare: (a, b) => collator.compare(a as string, b as string) },
  "z-a": { key: (l) => String(l.name ?? ""), compare: (a, b) => collator.compare(b as string, a as string) },
  "recently-added": { key: (l) => timeOf(l.createdAt), compare: (a, b) => (b as number) - (a as number) },
  "recently-opened": { key: (l) => timeOf(l.lastOpenedAt), compare: (a, b) => (b as number) - (a as number) },
  "most-opened": { key: (l) => Number(l.visitCount) || 0, compare: (a, b) => (b as number) - (a as number) },
};

// Stable: links that compare equal keep their input order (the order of `links`).
// Pinned links come first in every mode. The answer is the records' indices in that order;
// a subset of the records, filtered in this order, is in the order it would sort to alone.
interface Entry {
  index: number;
  pinned: number;
  key: Key;
}

function ordering(mode: string) {
  const { key, compare } = MODES[mode as SortMode] ?? MODES.manual;
  const entry = (link: BrowsableLink, index: number): Entry => ({ index, pinned: link.pinned ? 0 : 1, key: key(link) });
  const before = (a: Entry, b: Entry) => a.pinned - b.pinned || compare(a.key, b.key) || a.index - b.index;
  return { entry, before };
}

export function sortOrder(links: readonly BrowsableLink[], mode: string): Int32Array {
  const { entry, before } = ordering(mode);
  const decorated = links.map(entry);
  decorated.sort(before);
  return Int32Array.from(decorated, (e) => e.index);
}

// Records sorted at once, and merged outputs, per slice when an order is built ahead of need.
const RUN = 2048;
const MERGED_PER_SLICE = 16384;

// The same order as `sortOrder`, built a slice at a time between calls of `nextSlice` (idle time
// after a load), so a later switch to that sort finds it ready: at 100 000 links sorting by name
// holds the page for about half a second. Null once no longer `stillWanted`.
export async function sortOrderInSlices(
  links: readonly BrowsableLink[],
  mode: string,
  nextSlice: () => Promise<void>,
  stillWanted: () => boolean,
): Promise<Int32Array | null> {
  const steps = mergeSortSteps(links, mode);
  for (let step = steps.next(); ; step = steps.next()) {
    if (step.done) return step.value;
    await nextSlice();
    if (!stillWanted()) return null;
  }
}

// A bottom-up merge sort that yields after each slice of its work. `before` orders every pair
// (the index breaks ties), so it answers exactly what the one-go sort does.
function* mergeSortSteps(links: readonly BrowsableLink[], mode: string): Generator<void, Int32Array> {
  const { entry, before } = ordering(mode);
  const count = links.length;
  let from: Entry[] = [];
  for (let start = 0; start < count; start += RUN) {
    const run = links.slice(start, start + RUN).map((link, offset) => entry(link, start + offset));
    run.sort(before);
    for (const e of run) from.push(e);
    yield;
  }
  let to: Entry[] = new Array(count);
  for (let width = RUN; width < count; width *= 2) {
    let merged = 0;
    for (let left = 0; left < count; left += 2 * width) {
      const middle = Math.min(left + width, count);
      const right = Math.min(left + 2 * width, count);
      let a = left;
      let b = middle;
      for (let out = left; out < right; out++) {
        to[out] = b >= right || (a < middle && before(from[a], from[b]) < 0) ? from[a++] : from[b++];
        if (++merged % MERGED_PER_SLICE === 0) yield;
      }
    }
    [from, to] = [to, from];
  }
  return Int32Array.from(from, (e) => e.index);
}

// The order of `links` when only the record at `changed` differs from the records `order` was
// sorted from: that record moves to its new place, found by halving, instead of sorting all of
// them again (a pin at 100 000 links).
function orderAfterOneChange(order: Int32Array, links: readonly BrowsableLink[], changed: number, mode: string): Int32Array {
  const { entry, before } = ordering(mode);
  const moved = entry(links[changed], changed);
  const from = order.indexOf(changed);
  // Halving over the order without the moved record; then one copy, and only the records
  // between its old and new place shift (at 100 000 links two fresh arrays cost more than the
  // search).
  const without = (rank: number) => order[rank < from ? rank : rank + 1];
  let low = 0;
  let high = order.length - 1;
  while (low < high) {
    const middle = (low + high) >>> 1;
    const index = without(middle);
    if (before(entry(links[index], index), moved) < 0) low = middle + 1;
    else high = middle;
  }
  const next = order.slice();
  if (low < from) next.copyWithin(low + 1, low, from);
  else if (low > from) next.copyWithin(from, from + 1, low + 1);
  next[low] = changed;
  return next;
}

// The order of `links` when they are the sorted records with the one at `removed` taken out (a
// deletion): the others keep their ranks, and those after it their index less one. An indexed
// loop: this runs once per deletion, before JavaScriptCore has optimised it, where iterating the
// order with for…of took 3–29 ms of a delete's click at 100 000 links, and this 1–4 ms.
function orderAfterRemoval(order: Int32Array, removed: number): Int32Array {
  const next = new Int32Array(order.length - 1);
  let rank = 0;
  for (let k = 0; k < order.length; k++) {
    const index = order[k];
    if (index !== removed) next[rank++] = index > removed ? index - 1 : index;
  }
  return next;
}

// The order of `links` when they are the sorted records with `links[added]` put in at that
// index (a new link): it takes its place, found by halving, instead of sorting all of them again.
function orderAfterInsertion(order: Int32Array, links: readonly BrowsableLink[], added: number, mode: string): Int32Array {
  const { entry, before } = ordering(mode);
  const placed = entry(links[added], added);
  const next = new Int32Array(order.length + 1);
  for (let rank = 0; rank < order.length; rank++) next[rank] = order[rank] >= added ? order[rank] + 1 : order[rank];
  let low = 0;
  let high = order.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    const index = next[middle];
    if (before(entry(links[index], index), placed) < 0) low = middle + 1;
    else high = middle;
  }
  next.copyWithin(low + 1, low, order.length);
  next[low] = added;
  return next;
}

export function orderAfterSplice(order: Int32Array, links: readonly BrowsableLink[], { at, removed, added }: Splice, mode: string): Int32Array {
  if (removed && added) return orderAfterOneChange(order, links, at, mode);
  return removed ? orderAfterRemoval(order, at) : orderAfterInsertion(order, links, at, mode);
}

export function sortLinks<L extends BrowsableLink>(links: readonly L[], mode: string): L[] {
  return Array.from(sortOrder(links, mode), (index) => links[index]);
}
