// The records with every one holding `id` changed: a copy of the array and a pass of
// comparisons, which at 100 000 links costs a fraction of mapping every record anew.
export function replaceById<T extends { id: string }>(records: readonly T[], id: string, change: (record: T) => T): T[] {
  const next = records.slice();
  for (let i = 0; i < next.length; i++) {
    if (next[i].id === id) next[i] = change(next[i]);
  }
  return next;
}

// The same change of one record the caller holds, found by identity: a pass over the array's
// references that reads no record (at 100 000 links reading every id took 8–20 ms of a pin's
// click). A record replaced since the caller saw it is found by its id.
export function replaceRecord<T extends { id: string }>(records: readonly T[], record: T, change: (record: T) => T): T[] {
  const at = records.indexOf(record);
  if (at < 0) return replaceById(records, record.id, change);
  const next = records.slice();
  next[at] = change(record);
  return next;
}

// The record the caller holds taken out, found by identity as `replaceRecord` finds it (at
// 100 000 links reading every id took 18–27 ms of a delete's click). A record replaced since
// the caller saw it goes by its id.
export function removeRecord<T extends { id: string }>(records: readonly T[], record: T): T[] {
  const at = records.indexOf(record);
  if (at < 0) return records.filter((r) => r.id !== record.id);
  const next = records.slice();
  next.splice(at, 1);
  return next;
}
