import { GENERAL_CATEGORY_NAME } from "./categoryRules";

interface CategoryRecord {
  id: string;
  name: string;
}
interface LinkRecord {
  categoryId: string;
  customImageLocalPath?: string;
  updatedAt?: string;
}
interface Workspace<C extends CategoryRecord, L extends LinkRecord> {
  categories: C[];
  links: L[];
}

export function countLinksOf(links: readonly LinkRecord[], categoryId: string): number {
  let n = 0;
  for (const link of links) if (link.categoryId === categoryId) n++;
  return n;
}

// Null when there is no "General" to hand the links to (or the category is that one).
export function moveLinksToGeneralThenDelete<D extends Workspace<CategoryRecord, LinkRecord>>(
  data: D,
  categoryId: string,
  timestamp: string,
): D | null {
  const general = data.categories.find((c) => c.name === GENERAL_CATEGORY_NAME);
  if (!general || general.id === categoryId) return null;
  return {
    ...data,
    categories: data.categories.filter((c) => c.id !== categoryId),
    links: data.links.map((l) => (l.categoryId === categoryId ? { ...l, categoryId: general.id, updatedAt: timestamp } : l)),
  };
}

// The image files are deleted by the caller only after the document is saved.
export function deleteCategoryWithLinks<D extends Workspace<CategoryRecord, LinkRecord>>(
  data: D,
  categoryId: string,
): { data: D; imagePaths: string[] } {
  const doomed = data.links.filter((l) => l.categoryId === categoryId);
  return {
    data: {
      ...data,
      categories: data.categories.filter((c) => c.id !== categoryId),
      links: data.links.filter((l) => l.categoryId !== categoryId),
    },
    imagePaths: doomed.map((l) => l.customImageLocalPath ?? "").filter(Boolean),
  };
}

export function deleteEmptyCategory<D extends Workspace<CategoryRecord, LinkRecord>>(data: D, categoryId: string): D {
  return { ...data, categories: data.categories.filter((c) => c.id !== categoryId) };
}
