// Turns the categories and links of a checked export file into workspace records, repairing
// whatever the structure checks leave unexamined.
import type { Category, ExtraField, Link } from "../store/types";

type Raw = Record<string, unknown>;

export interface NormalisedImport {
  categories: Category[];
  links: Link[];
  sensitiveFields: Record<string, { ciphertext: string; nonce: string }>;
}

const asRecord = (value: unknown): Raw => (typeof value === "object" && value !== null ? (value as Raw) : {});
const textOr = (value: unknown, fallback: string): string => (typeof value === "string" ? value : fallback);
const numberOr = (value: unknown, fallback: number): number => (typeof value === "number" ? value : fallback);
const textOrEmpty = (value: unknown): string => (value === undefined || value === null ? "" : String(value));

function normaliseCategory(raw: Raw, index: number, now: string): Category {
  return {
    id: String(raw.id),
    name: String(raw.name),
    position: numberOr(raw.position, index),
    isLocked: Boolean(raw.isLocked),
    createdAt: textOr(raw.createdAt, now),
    updatedAt: textOr(raw.updatedAt, now),
  };
}

function normaliseField(raw: Raw, linkId: string, linkIndex: number, fieldIndex: number, now: string): ExtraField {
  const id = textOrEmpty(raw.id);
  return {
    id: id === "" ? `field-${linkIndex}-${fieldIndex}` : id,
    linkId,
    label: textOrEmpty(raw.label),
    isSensitive: Boolean(raw.isSensitive),
    value: textOrEmpty(raw.value),
    createdAt: textOr(raw.createdAt, now),
    updatedAt: textOr(raw.updatedAt, now),
  };
}

// A link whose category is not in the file goes to the file's "General", else its first category.
function homeCategoryId(categories: Category[]): string | undefined {
  return (categories.find((c) => c.name.toLowerCase() === "general") ?? categories[0])?.id;
}

function normaliseLink(raw: Raw, index: number, fileCategoryIds: Set<string>, home: string | undefined, now: string): Link {
  const id = String(raw.id);
  const categoryId = String(raw.categoryId);
  const fields = Array.isArray(raw.extraFields) ? raw.extraFields : [];
  return {
    id,
    categoryId: fileCategoryIds.has(categoryId) || home === undefined ? categoryId : home,
    name: String(raw.name),
    url: String(raw.url),
    description: textOrEmpty(raw.description),
    faviconLocalPath: "",
    faviconRemoteUrl: textOrEmpty(raw.faviconRemoteUrl),
    customImageLocalPath: "",
    position: numberOr(raw.position, index),
    pinned: Boolean(raw.pinned),
    visitCount: numberOr(raw.visitCount, 0),
    lastOpenedAt: textOr(raw.lastOpenedAt, ""),
    createdAt: textOr(raw.createdAt, now),
    updatedAt: textOr(raw.updatedAt, now),
    extraFields: fields.map((field, fieldIndex) => normaliseField(asRecord(field), id, index, fieldIndex, now)),
  };
}

// `file` must have passed checkExportStructure.
export function normaliseImport(file: Raw, now: string): NormalisedImport {
  const appData = asRecord(file.appData);
  const categories = (appData.categories as unknown[]).map((c, i) => normaliseCategory(asRecord(c), i, now));
  const fileCategoryIds = new Set(categories.map((c) => c.id));
  const home = homeCategoryId(categories);
  const links = (appData.links as unknown[]).map((l, i) => normaliseLink(asRecord(l), i, fileCategoryIds, home, now));
  const sensitiveFields = { ...(asRecord(file.sensitiveFields) as NormalisedImport["sensitiveFields"]) };
  return { categories, links, sensitiveFields };
}
