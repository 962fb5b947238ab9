// What a delete took away, found by comparing the workspace before and after it, and how to
// put it back into the workspace as it is at the time of the undo (which may have changed).
interface CategoryRecord {
  id: string;
}
interface LinkRecord {
  id: string;
  categoryId: string;
  updatedAt?: string;
}
interface Workspace<C extends CategoryRecord, L extends LinkRecord> {
  categories: C[];
  links: L[];
}

interface Removed<T> {
  record: T;
  index: number; // in the array before the delete
}

interface Moved {
  id: string;
  from: { categoryId: string; updatedAt?: string };
  to: { categoryId: string; updatedAt?: string };
}

export interface DeletedRecords<C, L> {
  categories: Removed<C>[];
  links: Removed<L>[];
  moved: Moved[];
}

function removedFrom<T extends { id: string }>(before: readonly T[], after: readonly T[]): Removed<T>[] {
  const kept = new Set(after.map((r) => r.id));
  const removed: Removed<T>[] = [];
  before.forEach((record, index) => {
    if (!kept.has(record.id)) removed.push({ record, index });
  });
  return removed;
}

export function whatWasDeleted<C extends CategoryRecord, L extends LinkRecord>(
  before: Workspace<C, L>,
  after: Workspace<C, L>,
): DeletedRecords<C, L> {
  const afterLinks = new Map(after.links.map((l) => [l.id, l]));
  const moved: Moved[] = [];
  for (const link of before.links) {
    const now = afterLinks.get(link.id);
    if (now && now.categoryId !== link.categoryId)
      moved.push({
        id: link.id,
        from: { categoryId: link.categoryId, updatedAt: link.updatedAt },
        to: { categoryId: now.categoryId, updatedAt: now.updatedAt },
      });
  }
  return { categories: removedFrom(before.categories, after.categories), links: removedFrom(before.links, after.links), moved };
}

// Each record goes back to its old place, counted in the current array; one whose id is
// there again is left as it is.
function reinserted<T extends { id: string }>(current: readonly T[], removed: readonly Removed<T>[]): T[] {
  const result = [...current];
  const present = new Set(current.map((r) => r.id));
  for (const { record, index } of [...removed].sort((a, b) => a.index - b.index)) {
    if (present.has(record.id)) continue;
    result.splice(Math.min(index, result.length), 0, record);
    present.add(record.id);
  }
  return result;
}

// A moved link goes back to its category unless it was moved again since; its `updatedAt`
// goes back too unless it was edited since.
function movedBack<L extends LinkRecord>(link: L, move: Moved | undefined): L {
  if (!move || link.categoryId !== move.to.categoryId) return link;
  const edited = link.updatedAt !== move.to.updatedAt;
  return { ...link, categoryId: move.from.categoryId, ...(edited ? {} : { updatedAt: move.from.updatedAt }) };
}

export function restoreDeleted<C extends CategoryRecord, L extends LinkRecord, D extends Workspace<C, L>>(
  current: D,
  deleted: DeletedRecords<C, L>,
): D {
  const moves = new Map(deleted.moved.map((m) => [m.id, m]));
  const links = deleted.moved.length ? current.links.map((l) => movedBack(l, moves.get(l.id))) : current.links;
  return {
    ...current,
    categories: reinserted(current.categories, deleted.categories),
    links: reinserted(links, deleted.links),
  };
}
