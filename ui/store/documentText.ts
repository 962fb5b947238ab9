// The text of a workspace document as the host accepts it, and back.
import { putEntry } from "./idKeyedMap";

// JSON.stringify writes a lone UTF-16 surrogate as a \udXXX escape, which is not UTF-8 text
// and which the host refuses; one such string would make every later save fail.
const SURROGATE_ESCAPE = /(\\+)u(d[89a-f][0-9a-f]{2})/g;

export function documentText(document: unknown): string {
  const text = JSON.stringify(document, null, 2);
  // Paired surrogates are written as characters, so every surrogate escape is a lone one;
  // an even run of backslashes before "u" is an escaped backslash, not an escape.
  return text.replace(SURROGATE_ESCAPE, (match: string, slashes: string) =>
    slashes.length % 2 === 1 ? `${slashes.slice(0, -1)}\uFFFD` : match,
  );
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
