// Rules of the link editor that need no host: positions, offered categories, validation.
import { isValidUrl } from "../addressRules";
import { sortByPosition } from "../categories/categoryRules";

export const EXAMPLE_DOMAIN = "example.com";

export function nextLinkPosition(links: readonly { categoryId: string; position: number }[], categoryId: string): number {
  let max = -1;
  for (const link of links) if (link.categoryId === categoryId) max = Math.max(max, Number(link.position) || 0);
  return max + 1;
}

// All categories in display order, keeping public ones, ones opened this session and, when
// editing, the link's own category even while it is closed.
export function offeredCategories<C extends { id: string; position: number; isLocked: boolean }>(
  categories: readonly C[],
  unlocked: ReadonlySet<string>,
  editedLinkCategoryId?: string,
): C[] {
  return sortByPosition(categories).filter((c) => !c.isLocked || unlocked.has(c.id) || c.id === editedLinkCategoryId);
}

export function defaultCategoryFor(offered: readonly { id: string }[], preferred: string | null | undefined): string {
  if (preferred && offered.some((c) => c.id === preferred)) return preferred;
  return offered[0]?.id ?? "";
}

export interface LinkDraftErrors {
  name?: string;
  url?: string;
  category?: string;
}

// Every check runs so the user sees all problems at once.
export function validateLinkDraft(
  draft: { name: string; url: string; categoryId: string },
  offered: readonly { id: string }[],
): LinkDraftErrors {
  const errors: LinkDraftErrors = {};
  if (!draft.name.trim()) errors.name = "Name is required";
  const url = draft.url.trim();
  if (!url) errors.url = "URL is required";
  else if (!isValidUrl(url)) errors.url = `Invalid URL. Example: ${EXAMPLE_DOMAIN} or https://${EXAMPLE_DOMAIN}`;
  if (offered.length === 0) errors.category = "Unlock a category or create a public category first";
  else if (!offered.some((c) => c.id === draft.categoryId)) errors.category = "Select a category";
  return errors;
}

export function hasErrors(errors: LinkDraftErrors): boolean {
  return Boolean(errors.name || errors.url || errors.category);
}
