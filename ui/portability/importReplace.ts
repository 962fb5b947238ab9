// Replaces every category and link (and every sensitive value) with the imported ones;
// profile, settings and the password stay.
import type { AppData, Category, EncryptedValue, Link, SecretsData } from "../store/types";
import type { NormalisedImport } from "./importNormalise";
import { freeId, type IdSource } from "./importMerge";
import { mergedEntries, ownEntry, putEntry } from "../store/idKeyedMap";

export interface ReplaceResult {
  data: AppData;
  secrets: SecretsData;
  // The former links' own images, deleted once both documents are written.
  imagesToDelete: string[];
}

// Ids that repeat inside the file get fresh ones, as in a merge: otherwise deleting one of two
// categories with one id deletes both. A link keeps pointing at the first category with its
// id; a renamed field takes a copy of the sensitive value its id named.
async function withUniqueIds(imported: NormalisedImport, newId: IdSource) {
  const categoryIds = new Set<string>();
  const categories: Category[] = [];
  for (const category of imported.categories) categories.push({ ...category, id: await freeId(category.id, categoryIds, newId) });

  const linkIds = new Set<string>();
  const fieldIds = new Set<string>();
  const entries: Record<string, EncryptedValue> = mergedEntries(imported.sensitiveFields);
  const links: Link[] = [];
  for (const link of imported.links) {
    const id = await freeId(link.id, linkIds, newId);
    const extraFields = [];
    for (const field of link.extraFields) {
      const fieldId = await freeId(field.id, fieldIds, newId);
      const entry = ownEntry(imported.sensitiveFields, field.id);
      if (entry && fieldId !== field.id) putEntry(entries, fieldId, entry);
      extraFields.push({ ...field, id: fieldId, linkId: id });
    }
    links.push({ ...link, id, extraFields });
  }
  return { categories, links, entries };
}

export async function replaceImport(
  data: AppData,
  secrets: SecretsData,
  imported: NormalisedImport,
  newId: IdSource,
): Promise<ReplaceResult> {
  const { categories, links, entries } = await withUniqueIds(imported, newId);
  return {
    data: { ...data, categories, links },
    secrets: { ...secrets, sensitiveFieldValues: entries },
    imagesToDelete: data.links
      .map((link) => link.customImageLocalPath)
      .filter((path): path is string => typeof path === "string" && path !== ""),
  };
}
