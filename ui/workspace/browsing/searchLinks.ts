import type { BrowsableLink } from "./browsableLink";
import type { Splice } from "./recordSplice";

export function isSearchActive(query: string): boolean {
  return /\S/.test(query);
}

// The needle is lower-cased but not trimmed: surrounding blanks take part in the match.
export function searchNeedle(query: string): string {
  return query.toLowerCase();
}

// No field text holds it (fields are lower-cased one by one, and no letter lower-cases to it),
// so a needle without it can only be found inside a single field.
const SEPARATOR = "\u0000";

// All the records' lower-cased texts of one kind in one string, record after record: one
// native substring scan finds every match, where a text per record would cost a call and an
// object per record. `starts[i]` is where record i begins; `starts[count]` is the end.
export interface SearchText {
  text: string;
  starts: Int32Array;
}

function lowered(value: unknown): string {
  return String(value ?? "").toLowerCase();
}

function plainTextsOf(link: BrowsableLink): string[] {
  const texts = [lowered(link.name), lowered(link.url), lowered(link.description)];
  for (const field of link.extraFields ?? []) {
    texts.push(lowered(field.label));
    if (!field.isSensitive) texts.push(lowered(field.value));
  }
  return texts;
}

function sensitiveTextsOf(link: BrowsableLink): string[] {
  return (link.extraFields ?? []).filter((field) => field.isSensitive).map((field) => lowered(field.value));
}

export type SearchKind = "plain" | "sensitive";

function recordText(link: BrowsableLink, kind: SearchKind): string {
  return (kind === "plain" ? plainTextsOf : sensitiveTextsOf)(link).join(SEPARATOR) + SEPARATOR;
}

// A search text under construction: records [0, done) are in `parts`.
class SearchTextBuilder {
  private readonly parts: string[] = [];
  private readonly starts: Int32Array;
  private offset = 0;
  done = 0;

  constructor(
    private readonly links: readonly BrowsableLink[],
    private readonly kind: SearchKind,
  ) {
    this.starts = new Int32Array(links.length + 1);
  }

  add(count: number): void {
    const end = Math.min(this.done + count, this.links.length);
    for (let i = this.done; i < end; i++) {
      this.starts[i] = this.offset;
      const record = recordText(this.links[i], this.kind);
      this.parts.push(record);
      this.offset += record.length;
    }
    this.done = end;
  }

  finish(): SearchText {
    this.starts[this.links.length] = this.offset;
    return { text: this.parts.join(""), starts: this.starts };
  }
}

export function buildSearchText(links: readonly BrowsableLink[], kind: SearchKind): SearchText {
  const builder = new SearchTextBuilder(links, kind);
  builder.add(links.length);
  return builder.finish();
}

// Records lower-cased per slice when the text is built ahead of need.
export const SEARCH_RECORDS_PER_SLICE = 10000;

// The same text built a slice of records at a time, between calls of `nextSlice` (at 100 000
// links the whole text takes over a second); null once `stillWanted` says it is not needed.
export async function buildSearchTextInSlices(
  links: readonly BrowsableLink[],
  kind: SearchKind,
  nextSlice: () => Promise<void>,
  stillWanted: () => boolean,
): Promise<SearchText | null> {
  const builder = new SearchTextBuilder(links, kind);
  builder.add(SEARCH_RECORDS_PER_SLICE);
  while (builder.done < links.length) {
    await nextSlice();
    if (!stillWanted()) return null;
    builder.add(SEARCH_RECORDS_PER_SLICE);
  }
  return builder.finish();
}

// The search text of `links` when they are the records `search` was built from (`previous`)
// with `removed` records at `at` replaced by `added` ones (0 or 1 each: an edit, a deletion, a
// new link): that stretch of the text is replaced, the rest kept.
export function searchTextAfterSplice(
  search: SearchText,
  previous: readonly BrowsableLink[],
  links: readonly BrowsableLink[],
  { at, removed, added }: Splice,
  kind: SearchKind,
): SearchText {
  const { text, starts } = search;
  const from = starts[at];
  const to = starts[at + removed];
  const record = added ? recordText(links[at], kind) : "";
  // A pin or a visit leaves the text as it was, untouched: after a splice the text is pieces, and
  // reading into it joins them, a copy of megabytes at 100 000 links.
  if (removed === 1 && added === 1 && recordText(previous[at], kind) === record) return search;
  const shift = record.length - (to - from);
  const next = new Int32Array(starts.length - removed + added);
  next.set(starts.subarray(0, at + 1));
  for (let i = at + removed; i < starts.length; i++) next[i - removed + added] = starts[i] + shift;
  return { text: text.slice(0, from) + record + text.slice(to), starts: next };
}

// The record holding character `position`, searching forward from record `from`: the last
// i with starts[i] <= position. A scan's hits come in order and, for a common needle, in the
// next few records, so a few steps forward usually find it; a far hit is found by halving.
function recordFrom(starts: Int32Array, from: number, position: number): number {
  const last = starts.length - 2;
  let low = from;
  for (let steps = 0; steps < 8; steps++) {
    if (low === last || starts[low + 1] > position) return low;
    low++;
  }
  let high = last;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (starts[middle] <= position) low = middle;
    else high = middle - 1;
  }
  return low;
}

export function canScan(needle: string): boolean {
  return needle !== "" && !needle.includes(SEPARATOR);
}

// The records whose text holds a needle, in the text's order, and where each first holds it:
// kept for the next keystroke, in memory that grows with the matches, not with the records.
export interface TextMatches {
  records: number[];
  firstHits: number[];
}

// Every record whose text holds `needle`; after a hit the scan goes on from the next record,
// so each record costs at most one hit.
export function findMatches(search: SearchText, needle: string): TextMatches {
  const { text, starts } = search;
  const found: TextMatches = { records: [], firstHits: [] };
  const count = starts.length - 1;
  for (let record = 0; record < count; record++) {
    const hit = text.indexOf(needle, starts[record]);
    if (hit < 0) break;
    record = recordFrom(starts, record, hit);
    found.records.push(record);
    found.firstHits.push(hit);
  }
  return found;
}

// The same search among the records that held `lastNeedle`, which `needle` contains: cheaper
// than a full scan once a search has narrowed the records down. An occurrence of `needle`
// holds one of the last needle, so none starts before the record's first one allows; a key
// typed at the end usually extends that very occurrence, tested in place.
export function findMatchesAmong(search: SearchText, needle: string, lastNeedle: string, last: TextMatches): TextMatches {
  const { text, starts } = search;
  const lead = needle.indexOf(lastNeedle);
  const found: TextMatches = { records: [], firstHits: [] };
  for (let k = 0; k < last.records.length; k++) {
    const record = last.records[k];
    const from = Math.max(starts[record], last.firstHits[k] - lead);
    let hit = text.startsWith(needle, from) ? from : -1;
    if (hit < 0) {
      // A native search cannot be told where to stop: it searches a copy of the record's rest.
      const at = text.slice(from + 1, starts[record + 1]).indexOf(needle);
      if (at >= 0) hit = from + 1 + at;
    }
    if (hit < 0) continue;
    found.records.push(record);
    found.firstHits.push(hit);
  }
  return found;
}

// The direct test of one record, for needles a scan cannot take.
export function linkMatches(link: BrowsableLink, needle: string, includeSensitive: boolean): boolean {
  if (plainTextsOf(link).some((text) => text.includes(needle))) return true;
  return includeSensitive && sensitiveTextsOf(link).some((text) => text.includes(needle));
}
