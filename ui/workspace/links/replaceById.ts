// The records with every one holding `id` changed: a copy of the array and a pass of
// comparisons, which at 100 000 links costs a fraction of mapping every record anew.
export function replaceById<T extends { id: string }>(records: readonly T[], id: string, change: (record: T) => T): T[] {
  const next = records.slice();
  for (let i = 0; i < next.length; i++) {
    if (next[i].id === id) next[i] = change(next[i]);
  }
  return next;
}
