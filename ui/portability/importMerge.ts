// Merges imported categories and links into the workspace.
//
// Ids stay unique and no stored sensitive value is ever lost: an added category, link or
// extra field whose id is already taken gets a fresh id, and what refers to it follows
// (a link's `categoryId`, a field's `linkId`, the key of its sensitive value). The file's
// sensitive values come in only with the fields the merge adds, under their final ids, so
// an entry of `sensitiveFieldValues` is never overwritten and a skipped duplicate brings
// nothing in.
import type { AppData, Category, EncryptedValue, ExtraField, Link, SecretsData } from "../store/types";
import type { NormalisedImport } from "./importNormalise";
import { ownEntry, putEntry } from "../store/idKeyedMap";

export type IdSource = () => Promise<string>;

export interface MergeResult {
  data: AppData;
  secrets: SecretsData;
  addedCategories: number;
  addedLinks: number;
  skippedLinks: number;
}

export async function freeId(wanted: string, taken: Set<string>, newId: IdSource): Promise<string> {
  let id = wanted;
  while (taken.has(id)) id = await newId();
  taken.add(id);
  return id;
}

function fallbackCategoryId(categories: Category[]): string | undefined {
  return (categories.find((c) => c.name.toLowerCase() === "general") ?? categories[0])?.id;
}

const linkKey = (url: string, categoryId: string) => `${url}|${categoryId}`;

async function mergeCategories(data: AppData, imported: NormalisedImport, newId: IdSource) {
  // Later categories win when two workspace names differ only in letter case.
  const byName = new Map(data.categories.map((c) => [c.name.toLowerCase(), c.id] as const));
  let nextPosition = data.categories.length ? Math.max(...data.categories.map((c) => c.position)) + 1 : 0;
  const taken = new Set(data.categories.map((c) => c.id));
  const idMap = new Map<string, string>();
  const added: Category[] = [];
  for (const category of imported.categories) {
    const match = byName.get(category.name.toLowerCase());
    if (match !== undefined) {
      idMap.set(category.id, match);
      continue;
    }
    const id = await freeId(category.id, taken, newId);
    idMap.set(category.id, id);
    added.push({ ...category, id, isLocked: false, position: nextPosition++ });
  }
  return { idMap, added };
}

export async function mergeImport(
  data: AppData,
  secrets: SecretsData,
  imported: NormalisedImport,
  now: string,
  newId: IdSource,
): Promise<MergeResult> {
  const { idMap, added: addedCategories } = await mergeCategories(data, imported, newId);

  const knownCategoryIds = new Set([...data.categories, ...addedCategories].map((c) => c.id));
  const fallback = fallbackCategoryId(data.categories);
  const existingKeys = new Set(data.links.map((link) => linkKey(link.url, link.categoryId)));
  const lastPosition = new Map<string, number>();
  for (const link of data.links) {
    lastPosition.set(link.categoryId, Math.max(lastPosition.get(link.categoryId) ?? -1, link.position));
  }

  const stored = secrets.sensitiveFieldValues ?? {};
  const takenLinkIds = new Set(data.links.map((link) => link.id));
  const takenFieldIds = new Set([
    ...data.links.flatMap((link) => (link.extraFields ?? []).map((field) => field.id)),
    ...Object.keys(stored),
  ]);
  const newEntries: Record<string, EncryptedValue> = {};
  const addedLinks: Link[] = [];
  let skippedLinks = 0;

  for (const link of imported.links) {
    let categoryId = idMap.get(link.categoryId) ?? link.categoryId;
    if (!knownCategoryIds.has(categoryId) && fallback !== undefined) categoryId = fallback;
    if (existingKeys.has(linkKey(link.url, categoryId))) {
      skippedLinks++;
      continue;
    }
    const id = await freeId(link.id, takenLinkIds, newId);
    const extraFields: ExtraField[] = [];
    for (const field of link.extraFields) {
      const fieldId = await freeId(field.id, takenFieldIds, newId);
      const entry = ownEntry(imported.sensitiveFields, field.id);
      if (entry) putEntry(newEntries, fieldId, entry);
      extraFields.push({ ...field, id: fieldId, linkId: id });
    }
    const position = (lastPosition.get(categoryId) ?? -1) + 1;
    lastPosition.set(categoryId, position);
    addedLinks.push({
      ...link,
      id,
      categoryId,
      faviconLocalPath: "",
      customImageLocalPath: "",
      position,
      updatedAt: now,
      extraFields,
    });
  }

  return {
    data: {
      ...data,
      categories: [...data.categories, ...addedCategories],
      links: [...data.links, ...addedLinks],
    },
    secrets: { ...secrets, sensitiveFieldValues: { ...stored, ...newEntries } },
    addedCategories: addedCategories.length,
    addedLinks: addedLinks.length,
    skippedLinks,
  };
}
