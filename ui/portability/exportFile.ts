// Builds the export file from the workspace documents for one scope and the two switches.
import type { AppData, EncryptedValue, ExtraField, Link, SecretsData } from "../store/types";
import { categoryIdsInScope, type ExportScope } from "./exportScope";
import { ownEntry, putEntry } from "../store/idKeyedMap";

export const EXPORT_VERSION = "1.0";

export interface ExportOptions {
  scope: ExportScope;
  unlockedCategoryIds: ReadonlySet<string>;
  includeExtraFields: boolean;
  includeSensitiveValues: boolean;
  exportedAt: string;
}

export interface ExportFile {
  version: string;
  exportedAt: string;
  appData: AppData;
  sensitiveFields?: Record<string, EncryptedValue>;
}

function exportedFields(link: Link, includeExtraFields: boolean, withSensitive: boolean): ExtraField[] {
  if (!includeExtraFields) return [];
  const fields = link.extraFields ?? [];
  if (withSensitive) return fields.map((field) => ({ ...field }));
  return fields.map((field) => (field.isSensitive ? { ...field, value: "" } : { ...field }));
}

function sensitiveEntries(links: Link[], secrets: SecretsData): Record<string, EncryptedValue> {
  const stored = secrets.sensitiveFieldValues ?? {};
  const entries: Record<string, EncryptedValue> = {};
  for (const link of links) {
    for (const field of link.extraFields ?? []) {
      const entry = field.isSensitive ? ownEntry(stored, field.id) : undefined;
      if (entry) putEntry(entries, field.id, entry);
    }
  }
  return entries;
}

export function buildExportFile(data: AppData, secrets: SecretsData, options: ExportOptions): ExportFile {
  // Sensitive values travel only while extra fields do, whatever the hidden switch last said.
  const withSensitive = options.includeExtraFields && options.includeSensitiveValues;
  const inScope = categoryIdsInScope(data, options.scope, options.unlockedCategoryIds);

  const categories = data.categories.filter((c) => inScope.has(c.id)).map((c) => ({ ...c, isLocked: false }));
  const links = data.links
    .filter((link) => inScope.has(link.categoryId))
    .map((link) => ({
      ...link,
      faviconLocalPath: "",
      customImageLocalPath: "",
      extraFields: exportedFields(link, options.includeExtraFields, withSensitive),
    }));

  // Spreading the document keeps its own key order and any keys this version does not know.
  const appData: AppData = {
    ...data,
    profile: { ...data.profile, avatarLocalPath: "", onboardingCompleted: true },
    settings: { ...data.settings },
    categories,
    links,
  };

  const file: ExportFile = { version: EXPORT_VERSION, exportedAt: options.exportedAt, appData };
  if (withSensitive) {
    const entries = sensitiveEntries(links, secrets);
    if (Object.keys(entries).length > 0) file.sensitiveFields = entries;
  }
  return file;
}

export function serializeExportFile(file: ExportFile): string {
  return JSON.stringify(file, null, 2);
}

// The date in the offered file name is taken in UTC, like every timestamp of the workspace.
export function exportFileName(now: Date): string {
  return `tessera-export-${now.toISOString().slice(0, 10)}.json`;
}
