// Ordering, naming and menu rules for categories. No React here.

export interface OrderedCategory {
  id: string;
  name: string;
  position: number;
  isLocked: boolean;
  updatedAt?: string;
}

export const GENERAL_CATEGORY_NAME = "General";

export function isGeneral(category: { name: string }): boolean {
  return category.name === GENERAL_CATEGORY_NAME;
}

// Display order: ascending position, ties in array order (Array.prototype.sort is stable).
export function sortByPosition<C extends { position: number }>(categories: readonly C[]): C[] {
  return [...categories].sort((a, b) => (Number(a.position) || 0) - (Number(b.position) || 0));
}

export function nextCategoryPosition(categories: readonly { position: number }[]): number {
  if (categories.length === 0) return 0;
  return Math.max(...categories.map((c) => Number(c.position) || 0)) + 1;
}

export function validateCategoryName(
  name: string,
  categories: readonly { id: string; name: string }[],
  renamingId?: string,
): string | null {
  const trimmed = name.trim();
  if (!trimmed) return "Category name is required";
  const lower = trimmed.toLowerCase();
  const clash = categories.some((c) => c.id !== renamingId && String(c.name).trim().toLowerCase() === lower);
  return clash ? "A category with this name already exists" : null;
}

// Exchanges positions with the neighbour in display order; null when there is none.
export function reorderCategory<C extends OrderedCategory>(
  categories: readonly C[],
  id: string,
  direction: "up" | "down",
  timestamp: string,
): C[] | null {
  const ordered = sortByPosition(categories);
  const index = ordered.findIndex((c) => c.id === id);
  const neighbour = ordered[index + (direction === "up" ? -1 : 1)];
  if (index < 0 || !neighbour) return null;
  const moving = ordered[index];
  return categories.map((c) => {
    if (c.id === moving.id) return { ...c, position: neighbour.position, updatedAt: timestamp };
    if (c.id === neighbour.id) return { ...c, position: moving.position, updatedAt: timestamp };
    return c;
  });
}

export type CategoryAction = "rename" | "lock" | "remove-lock" | "set-lock" | "move-up" | "move-down" | "delete";

export interface CategoryMenuContext {
  isLocked: boolean;
  isUnlocked: boolean;
  isFirst: boolean;
  isLast: boolean;
  isGeneral: boolean;
}

export function categoryMenuActions(ctx: CategoryMenuContext): CategoryAction[] {
  const actions: CategoryAction[] = [];
  if (!ctx.isGeneral) actions.push("rename");
  if (ctx.isLocked && ctx.isUnlocked) actions.push("lock");
  actions.push(ctx.isLocked ? "remove-lock" : "set-lock");
  if (!ctx.isFirst) actions.push("move-up");
  if (!ctx.isLast) actions.push("move-down");
  if (!ctx.isGeneral && (!ctx.isLocked || ctx.isUnlocked)) actions.push("delete");
  return actions;
}

export type CategoryState = "public" | "closed" | "open";

export function categoryState(category: { id: string; isLocked: boolean }, unlocked: ReadonlySet<string>): CategoryState {
  if (!category.isLocked) return "public";
  return unlocked.has(category.id) ? "open" : "closed";
}
