// Records keyed by ids that come from files (`sensitiveFieldValues`, category password hashes).
// A key such as "__proto__" or "toString" must be an ordinary key: plain assignment would set
// the prototype instead, and plain reads would find Object.prototype's members.

export function ownEntry<T>(map: Readonly<Record<string, T>> | null | undefined, key: string): T | undefined {
  return map != null && Object.hasOwn(map, key) ? map[key] : undefined;
}

export function putEntry<T>(map: Record<string, T>, key: string, value: T): void {
  Object.defineProperty(map, key, { value, writable: true, enumerable: true, configurable: true });
}

// A fresh record holding the own enumerable entries of each source in turn; later ones win.
export function mergedEntries<T>(...sources: (Readonly<Record<string, T>> | null | undefined)[]): Record<string, T> {
  const result: Record<string, T> = {};
  for (const source of sources) {
    if (source == null) continue;
    for (const key of Object.keys(source)) putEntry(result, key, source[key]);
  }
  return result;
}
