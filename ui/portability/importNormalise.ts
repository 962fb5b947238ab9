// Turns the categories and links of a checked export file into workspace records, repairing
// whatever the structure checks leave unexamined.
import type { Category, ExtraField, Link } from "../store/types";
import { wellFormedValue } from "../store/documentText";
import { putEntry } from "../store/idKeyedMap";

type Raw = Record<string, unknown>;

export interface NormalisedImport {
  categories: Category[];
  links: Link[];
  sensitiveFields: Record<string, { ciphertext: string; nonce: string }>;
}

const asRecord = (value: unknown): Raw => (typeof value === "object" && value !== null ? (value as Raw) : {});
const textOr = (value: unknown, fallback: string): string => (typeof value === "string" ? value : fallback);
// 1e400 parses as Infinity, which would be written as null.
const numberOr = (value: unknown, fallback: number): number => (typeof value === "number" && Number.isFinite(value) ? value : fallback);
// Numbers and booleans read as their text; an object (whose "toString" may be anything) is no text.
function textOrEmpty(value: unknown): string {
  if (typeof value === "string") return value;
  if ((typeof value === "number" && Number.isFinite(value)) || typeof value === "boolean") return String(value);
  return "";
}

// Only the two members of an encrypted value travel, whatever else the file put beside them.
function sensitiveEntries(raw: unknown): NormalisedImport["sensitiveFields"] {
  const entries: NormalisedImport["sensitiveFields"] = {};
  for (const [id, value] of Object.entries(asRecord(raw))) {
    const entry = asRecord(value);
    if (typeof entry.ciphertext === "string" && typeof entry.nonce === "string") {
      putEntry(entries, id, { ciphertext: entry.ciphertext, nonce: entry.nonce });
    }
  }
  return entries;
}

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

// `file` must have passed checkExportStructure. Every string that comes out is well-formed
// UTF-16, object keys included, so the documents it lands in can always be written.
export function normaliseImport(parsed: Raw, now: string): NormalisedImport {
  const file = asRecord(wellFormedValue(parsed));
  const appData = asRecord(file.appData);
  const categories = (appData.categories as unknown[]).map((c, i) => normaliseCategory(asRecord(c), i, now));
  const fileCategoryIds = new Set(categories.map((c) => c.id));
  const home = homeCategoryId(categories);
  const links = (appData.links as unknown[]).map((l, i) => normaliseLink(asRecord(l), i, fileCategoryIds, home, now));
  const sensitiveFields = sensitiveEntries(file.sensitiveFields);
  return { categories, links, sensitiveFields };
}
