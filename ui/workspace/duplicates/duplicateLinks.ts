// Saved links that share an address with a typed one, or with each other. Locks hold: a link
// in a locked category that is not open this session is never named.
import { comparableAddress } from "./comparableAddress";

interface SavedLink {
  id: string;
  url: string;
  categoryId: string;
}

interface LockableCategory {
  id: string;
  name: string;
  isLocked: boolean;
}

export type SavedMatch<L> =
  | { kind: "visible"; link: L; categoryName: string }
  | { kind: "locked" };

function hiddenCategoryIds(categories: readonly LockableCategory[], unlocked: ReadonlySet<string>): Set<string> {
  return new Set(categories.filter((c) => c.isLocked && !unlocked.has(c.id)).map((c) => c.id));
}

// The saved link the address would duplicate, preferring one the user may see; `exceptId` is
// the link being edited, which never matches itself.
export function findSavedMatch<L extends SavedLink>(
  address: string,
  links: readonly L[],
  categories: readonly LockableCategory[],
  unlocked: ReadonlySet<string>,
  exceptId?: string,
): SavedMatch<L> | null {
  if (!address.trim()) return null;
  const wanted = comparableAddress(address);
  const hidden = hiddenCategoryIds(categories, unlocked);
  let lockedMatch = false;
  for (const link of links) {
    if (link.id === exceptId || comparableAddress(link.url) !== wanted) continue;
    if (hidden.has(link.categoryId)) {
      lockedMatch = true;
      continue;
    }
    const categoryName = categories.find((c) => c.id === link.categoryId)?.name ?? "";
    return { kind: "visible", link, categoryName };
  }
  return lockedMatch ? { kind: "locked" } : null;
}

// Groups of two or more visible links with the same address, each group in the order of the
// links, the groups in the order of their first link.
export function duplicateGroups<L extends SavedLink>(
  links: readonly L[],
  categories: readonly LockableCategory[],
  unlocked: ReadonlySet<string>,
): L[][] {
  const hidden = hiddenCategoryIds(categories, unlocked);
  const groups = groupByAddress(links.filter((link) => !hidden.has(link.categoryId)));
  return [...groups.values()].filter((group) => group.length > 1);
}

const groupsOfSavedLinks = new WeakMap<readonly SavedLink[], ReadonlyMap<string, readonly SavedLink[]>>();

// `groupByAddress` of the workspace's links, kept while those records stand: the link editor
// opens again and again on the same 100 000 links.
export function savedAddressGroups<L extends SavedLink>(links: readonly L[]): ReadonlyMap<string, readonly L[]> {
  let groups = groupsOfSavedLinks.get(links) as ReadonlyMap<string, readonly L[]> | undefined;
  if (!groups) {
    groups = groupByAddress(links);
    groupsOfSavedLinks.set(links, groups);
  }
  return groups;
}

// Links by their comparable address, so a keystroke in the editor looks up one key instead
// of comparing every saved address.
export function groupByAddress<L extends SavedLink>(links: readonly L[]): Map<string, L[]> {
  const byAddress = new Map<string, L[]>();
  for (const link of links) {
    const key = comparableAddress(link.url);
    const group = byAddress.get(key);
    if (group) group.push(link);
    else byAddress.set(key, [link]);
  }
  return byAddress;
}
