// The text of a workspace document as the host accepts it, and back.
import { putEntry } from "./idKeyedMap";

// JSON.stringify writes a lone UTF-16 surrogate as a \udXXX escape, which is not UTF-8 text
// and which the host refuses; one such string would make every later save fail.
const SURROGATE_ESCAPE = /(\\+)u(d[89a-f][0-9a-f]{2})/g;

export function documentText(document: unknown): string {
  return withoutSurrogateEscapes(JSON.stringify(document, null, 2));
}

function withoutSurrogateEscapes(text: string): string {
  // Most text has no such escape; a plain search for one costs far less than the pattern's.
  if (!text.includes("\\ud")) return text;
  // Paired surrogates are written as characters, so every surrogate escape is a lone one;
  // an even run of backslashes before "u" is an escaped backslash, not an escape.
  return text.replace(SURROGATE_ESCAPE, (match: string, slashes: string) =>
    slashes.length % 2 === 1 ? `${slashes.slice(0, -1)}\uFFFD` : match,
  );
}

// Members written in slices have names JSON writes as they are (the documents' own names).
const PLAIN_KEY = /^[A-Za-z0-9_]+$/;

// Records in one slice of a document written in slices: about 10 ms of work on a slow machine,
// 5 on a fast one; slices share a turn of the page up to its budget (host.ts).
export const RECORDS_PER_SLICE = 2000;

// documentText's text as pieces made a slice of records at a time, or null when the document is
// small enough to write at once (documentText). Serialising 100 000 links at once would hold the
// page for seconds, the click that saved them included, and their text would be copied whole
// again when joined. Top-level arrays longer than one slice are written apart, each slice after
// `pace` (turnPacer.ts: at once while the turn has room, otherwise after the next frame); the
// first slice is made with the rest of the document, as callers make the text once the change it
// saves is drawn. Each piece is handed on as it is made, so it can travel while the next is
// written.
// Records are replaced on change, never mutated, so the document as it was at the call is what
// is written.
export function documentTextPieces(document: unknown, pace: () => Promise<void>): AsyncIterable<string> | null {
  if (typeof document !== "object" || document === null || Array.isArray(document)) return null;
  const long = Object.entries(document).filter(
    ([key, value]) => PLAIN_KEY.test(key) && Array.isArray(value) && value.length > RECORDS_PER_SLICE,
  );
  if (long.length === 0) return null;
  const skeleton = { ...document } as Record<string, unknown>;
  return piecesOf(skeleton, long as [string, unknown[]][], pace);
}

// The document with a unique mark in place of each long member, cut at the marks.
async function* piecesOf(skeleton: Record<string, unknown>, long: [string, unknown[]][], pace: () => Promise<void>) {
  const slot = `tessera-slot-${Math.random().toString(36).slice(2)}-${Date.now()}`;
  long.forEach(([key], i) => (skeleton[key] = `${slot}-${i}`));
  let rest = documentText(skeleton);
  for (let i = 0; i < long.length; i++) {
    const mark = JSON.stringify(`${slot}-${i}`);
    const at = rest.indexOf(mark);
    yield rest.slice(0, at);
    yield* arrayInSlices(long[i][0], long[i][1], pace, i > 0);
    rest = rest.slice(at + mark.length);
  }
  yield rest;
}

// An array's text as the member `key` of the document: each slice is written by JSON itself
// as that member, so items take the very layout they have in the whole document. A slice is
// written with the next slice's first item after it and cut before that item, so its piece ends
// with the separator the document has there and is a part of that one text: joining a separator
// to it would copy the whole piece again before it is sent.
async function* arrayInSlices(key: string, items: unknown[], pace: () => Promise<void>, paceFirst: boolean) {
  const head = `{\n  ${JSON.stringify(key)}: [\n    `;
  const tail = "\n  ]\n}";
  const opening = "[\n    ";
  const itemsLength = (list: unknown[]) => documentText({ [key]: list }).length - head.length - tail.length;
  for (let start = 0; start < items.length; start += RECORDS_PER_SLICE) {
    if (start > 0 || paceFirst) await pace();
    const end = Math.min(start + RECORDS_PER_SLICE, items.length);
    const text = documentText({ [key]: items.slice(start, end + 1) });
    const from = start === 0 ? head.length - opening.length : head.length;
    const next = end < items.length ? itemsLength([items[end]]) : 0;
    yield text.slice(from, text.length - tail.length - next);
  }
  yield "\n  ]";
}

// The host takes a leading byte-order mark as JSON; reading it as "no document" would send the
// user through onboarding, which then overwrites it.
export function parseDocumentText<T>(text: string | null | undefined): T | null {
  if (text === null || text === undefined || text === "") return null;
  try {
    return JSON.parse(withoutByteOrderMark(text)) as T;
  } catch {
    return null;
  }
}

export function withoutByteOrderMark(text: string): string {
  return text.startsWith("\uFEFF") ? text.slice(1) : text;
}

// Lone surrogates become U+FFFD.
export function wellFormedText(text: string): string {
  return text.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g, (unit) => (unit.length === 2 ? unit : "\uFFFD"));
}

// A copy of parsed JSON whose every string, object keys included, is well-formed.
export function wellFormedValue(value: unknown): unknown {
  if (typeof value === "string") return wellFormedText(value);
  if (Array.isArray(value)) return value.map(wellFormedValue);
  if (typeof value !== "object" || value === null) return value;
  const copy: Record<string, unknown> = {};
  for (const [key, item] of Object.entries(value)) {
    putEntry(copy, wellFormedText(key), wellFormedValue(item));
  }
  return copy;
}
