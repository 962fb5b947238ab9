// Which categories an export carries, and the counts the export dialog shows.
import type { AppData, Category, SecretsData } from "../store/types";

export type ExportScope = "public-only" | "public-and-unlocked" | "all";

export interface ExportCounts {
  publicCategories: number;
  publicLinks: number;
  unlockedCategories: number;
  unlockedLinks: number;
  allCategories: number;
  allLinks: number;
  extraFields: number;
  sensitiveValues: number;
  lockedCategories: number;
  openLockedCategories: number;
}

export function categoryInScope(
  category: Category,
  scope: ExportScope,
  unlockedCategoryIds: ReadonlySet<string>,
): boolean {
  if (scope === "all" || !category.isLocked) return true;
  return scope === "public-and-unlocked" && unlockedCategoryIds.has(category.id);
}

export function categoryIdsInScope(
  data: AppData,
  scope: ExportScope,
  unlockedCategoryIds: ReadonlySet<string>,
): Set<string> {
  return new Set(
    data.categories.filter((c) => categoryInScope(c, scope, unlockedCategoryIds)).map((c) => c.id),
  );
}

function linksIn(data: AppData, categoryIds: ReadonlySet<string>): number {
  return data.links.filter((link) => categoryIds.has(link.categoryId)).length;
}

export function computeExportCounts(
  data: AppData,
  secrets: SecretsData,
  unlockedCategoryIds: ReadonlySet<string>,
): ExportCounts {
  const publicIds = categoryIdsInScope(data, "public-only", unlockedCategoryIds);
  const unlockedIds = categoryIdsInScope(data, "public-and-unlocked", unlockedCategoryIds);
  const locked = data.categories.filter((c) => c.isLocked);
  return {
    publicCategories: publicIds.size,
    publicLinks: linksIn(data, publicIds),
    unlockedCategories: unlockedIds.size,
    unlockedLinks: linksIn(data, unlockedIds),
    allCategories: data.categories.length,
    allLinks: data.links.length,
    extraFields: data.links.reduce((sum, link) => sum + (link.extraFields?.length ?? 0), 0),
    sensitiveValues: Object.keys(secrets.sensitiveFieldValues ?? {}).length,
    lockedCategories: locked.length,
    openLockedCategories: locked.filter((c) => unlockedCategoryIds.has(c.id)).length,
  };
}

export function scopeCounts(counts: ExportCounts, scope: ExportScope): { categories: number; links: number } {
  switch (scope) {
    case "public-only":
      return { categories: counts.publicCategories, links: counts.publicLinks };
    case "public-and-unlocked":
      return { categories: counts.unlockedCategories, links: counts.unlockedLinks };
    case "all":
      return { categories: counts.allCategories, links: counts.allLinks };
  }
}

// The line under each scope card of the export dialog.
export function scopeDescriptions(counts: ExportCounts, hasPassword: boolean): Record<ExportScope, string> {
  const pair = (categories: number, links: number) => `${categories} categories, ${links} links`;
  return {
    "public-only": `${pair(counts.publicCategories, counts.publicLinks)} — No locked data included`,
    "public-and-unlocked":
      counts.openLockedCategories > 0
        ? `${pair(counts.unlockedCategories, counts.unlockedLinks)} — Includes unlocked private categories`
        : `${pair(counts.publicCategories, counts.publicLinks)} — No locked categories are currently open`,
    all: `${pair(counts.allCategories, counts.allLinks)} — ${hasPassword ? "Requires password confirmation" : "Everything exported"}`,
  };
}
