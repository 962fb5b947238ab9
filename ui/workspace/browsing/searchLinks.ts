import type { BrowsableLink } from "./browsableLink";

// Lower-cased texts per link record. Records are replaced on every change, never mutated,
// so a record's identity is a safe cache key and a keystroke lower-cases nothing twice.
interface SearchTexts {
  plain: string[];
  sensitive: string[];
}

const cache = new WeakMap<object, SearchTexts>();

function searchTextsOf(link: BrowsableLink): SearchTexts {
  let texts = cache.get(link);
  if (!texts) {
    const plain = [link.name, link.url, link.description].map((t) => String(t ?? "").toLowerCase());
    const sensitive: string[] = [];
    for (const field of link.extraFields ?? []) {
      plain.push(String(field.label ?? "").toLowerCase());
      const value = String(field.value ?? "").toLowerCase();
      (field.isSensitive ? sensitive : plain).push(value);
    }
    texts = { plain, sensitive };
    cache.set(link, texts);
  }
  return texts;
}

export function isSearchActive(query: string): boolean {
  return /\S/.test(query);
}

// The needle is lower-cased but not trimmed: surrounding blanks take part in the match.
export function searchNeedle(query: string): string {
  return query.toLowerCase();
}

export function linkMatches(link: BrowsableLink, needle: string, includeSensitive: boolean): boolean {
  const texts = searchTextsOf(link);
  if (texts.plain.some((text) => text.includes(needle))) return true;
  return includeSensitive && texts.sensitive.some((text) => text.includes(needle));
}
