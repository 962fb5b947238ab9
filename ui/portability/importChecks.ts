// The checks an import file must pass before anything is imported, with their messages.
import { withoutByteOrderMark } from "../store/documentText";

export const MESSAGES = {
  notJsonName: "Please select a .json file exported from Tessera.",
  readFailed: "Failed to read the file. Please try again.",
  noText: "Failed to read file contents.",
  notJson: "File is not valid JSON. Make sure you selected the correct file.",
  unexpected: "An unexpected error occurred while reading the file.",
  tooLarge: "This file is larger than 64 MiB and cannot be imported. Choose a Tessera export file.",
} as const;

// Far above any real export; reading more would only stall the window.
export const MAX_IMPORT_FILE_BYTES = 64 * 1024 * 1024;

export interface ImportFileSummary {
  file: Record<string, unknown>;
  categoryCount: number;
  linkCount: number;
  hasSensitiveValues: boolean;
}

export type ImportParseResult = { ok: true; summary: ImportFileSummary } | { ok: false; error: string };

// JSON's idea of an object: a top-level list passes here and fails later on its missing version.
function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

function isNonEmptyText(value: unknown): value is string {
  return typeof value === "string" && value !== "";
}

function isNonBlankText(value: unknown): value is string {
  return typeof value === "string" && value.trim() !== "";
}

function field(record: unknown, key: string): unknown {
  return isObject(record) ? record[key] : undefined;
}

// Letter case counts: "backup.JSON" is refused.
export function checkImportFileName(name: string): string | null {
  return name.endsWith(".json") ? null : MESSAGES.notJsonName;
}

export function checkImportFileSize(bytes: number): string | null {
  return bytes > MAX_IMPORT_FILE_BYTES ? MESSAGES.tooLarge : null;
}

function checkVersion(version: unknown): string | null {
  if (typeof version !== "string") return 'Missing or invalid "version" field.';
  const major = parseInt(version.split(".")[0], 10);
  if (Number.isNaN(major) || major < 1) return `Unsupported export version: "${version}". Expected version 1.x.`;
  return null;
}

function checkCategories(categories: unknown[]): string | null {
  for (const [i, category] of categories.entries()) {
    if (!isNonEmptyText(field(category, "id"))) return `Category at index ${i} is missing a valid "id".`;
    if (!isNonBlankText(field(category, "name"))) return `Category at index ${i} is missing a valid "name".`;
  }
  return null;
}

function checkLinks(links: unknown[]): string | null {
  for (const [i, link] of links.entries()) {
    if (!isNonEmptyText(field(link, "id"))) return `Link at index ${i} is missing a valid "id".`;
    const name = field(link, "name");
    if (!isNonBlankText(name)) return `Link at index ${i} is missing a valid "name".`;
    if (!isNonBlankText(field(link, "url"))) return `Link at index ${i} ("${name}") is missing a valid "url".`;
    if (!isNonEmptyText(field(link, "categoryId"))) return `Link "${name}" is missing a valid "categoryId".`;
  }
  return null;
}

function checkSensitiveFields(file: Record<string, unknown>): string | null {
  if (!Object.hasOwn(file, "sensitiveFields")) return null;
  const entries = file.sensitiveFields;
  if (!isObject(entries)) return '"sensitiveFields" must be an object if present.';
  for (const [key, value] of Object.entries(entries)) {
    if (!isObject(value)) return `sensitiveFields["${key}"] must be an object with ciphertext and nonce.`;
    if (typeof value.ciphertext !== "string" || typeof value.nonce !== "string") {
      return `sensitiveFields["${key}"] is missing ciphertext or nonce.`;
    }
  }
  return null;
}

// The structure checks in their fixed order; the first failure is the one reported.
export function checkExportStructure(file: unknown): string | null {
  if (!isObject(file)) return "File is not a valid JSON object.";
  const versionError = checkVersion(file.version);
  if (versionError) return versionError;
  if (typeof file.exportedAt !== "string") return 'Missing or invalid "exportedAt" timestamp.';
  const appData = file.appData;
  if (!isObject(appData)) return 'Missing or invalid "appData" field.';
  if (!isObject(appData.profile)) return 'Missing or invalid "appData.profile" field.';
  if (!Array.isArray(appData.categories)) return 'Missing or invalid "appData.categories" — expected an array.';
  if (!Array.isArray(appData.links)) return 'Missing or invalid "appData.links" — expected an array.';
  return checkCategories(appData.categories) ?? checkLinks(appData.links) ?? checkSensitiveFields(file);
}

export function summarizeImportFile(file: Record<string, unknown>): ImportFileSummary {
  const appData = file.appData as { categories: unknown[]; links: unknown[] };
  const sensitive = file.sensitiveFields;
  return {
    file,
    categoryCount: appData.categories.length,
    linkCount: appData.links.length,
    hasSensitiveValues: isObject(sensitive) && Object.keys(sensitive).length > 0,
  };
}

// Everything after the file was read: JSON, structure, counts.
export function parseImportText(text: unknown): ImportParseResult {
  if (typeof text !== "string" || text === "") return { ok: false, error: MESSAGES.noText };
  let parsed: unknown;
  try {
    parsed = JSON.parse(withoutByteOrderMark(text));
  } catch {
    return { ok: false, error: MESSAGES.notJson };
  }
  try {
    const error = checkExportStructure(parsed);
    if (error) return { ok: false, error };
    return { ok: true, summary: summarizeImportFile(parsed as Record<string, unknown>) };
  } catch (error) {
    console.error("[ImportModal] File parse error:", error);
    return { ok: false, error: MESSAGES.unexpected };
  }
}
