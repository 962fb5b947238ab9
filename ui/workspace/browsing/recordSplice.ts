import type { BrowsableLink } from "./browsableLink";

// One record replaced, taken out or put in at `at` (0 or 1 of each): an edit, a pin or a visit,
// a deletion, a new link.
export interface Splice {
  at: number;
  removed: number;
  added: number;
}

// How `after` differs from `before` when that is a single splice, records compared by identity
// (they are replaced on every change, never mutated); null for any other change, and for none.
export function recordSplice(before: readonly BrowsableLink[], after: readonly BrowsableLink[]): Splice | null {
  if (Math.abs(before.length - after.length) > 1) return null;
  const shorter = Math.min(before.length, after.length);
  let at = 0;
  while (at < shorter && before[at] === after[at]) at++;
  if (at === before.length && at === after.length) return null;
  let tail = 0;
  while (tail < shorter - at && before[before.length - 1 - tail] === after[after.length - 1 - tail]) tail++;
  const removed = before.length - at - tail;
  const added = after.length - at - tail;
  return removed <= 1 && added <= 1 ? { at, removed, added } : null;
}
