// Writes the workspace, reduced to an export scope, as the bookmark file browsers import: one
// folder per category, one bookmark per link, in display order. Only names, addresses,
// descriptions and dates are written; extra fields (and so every sensitive value) never are.
import type { AppData, Link } from "../store/types";
import { sortByPosition } from "../workspace/categories/categoryRules";
import { categoryIdsInScope, type ExportScope } from "./exportScope";

const HEADER = `<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
`;

const ESCAPES: Readonly<Record<string, string>> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };
export const escapeHtml = (text: string) => text.replace(/[&<>"']/g, (c) => ESCAPES[c]);

// Seconds since 1970, as browsers write them; empty for a missing or unreadable timestamp.
function seconds(timestamp: string): string {
  const ms = Date.parse(timestamp);
  return Number.isNaN(ms) ? "" : String(Math.floor(ms / 1000));
}

function dateAttribute(name: string, timestamp: string): string {
  const value = timestamp ? seconds(timestamp) : "";
  return value ? ` ${name}="${value}"` : "";
}

function bookmarkLines(link: Link, indent: string): string[] {
  const attributes = `HREF="${escapeHtml(link.url)}"${dateAttribute("ADD_DATE", link.createdAt)}${dateAttribute("LAST_VISIT", link.lastOpenedAt)}`;
  const lines = [`${indent}<DT><A ${attributes}>${escapeHtml(link.name)}</A>`];
  if (link.description) lines.push(`${indent}<DD>${escapeHtml(link.description)}`);
  return lines;
}

// Manual order: position, then the order of the stored list.
function inDisplayOrder(links: Link[]): Link[] {
  return links.map((link, index) => ({ link, index }))
    .sort((a, b) => (Number(a.link.position) || 0) - (Number(b.link.position) || 0) || a.index - b.index)
    .map(({ link }) => link);
}

export function buildBookmarkFile(data: AppData, scope: ExportScope, unlockedCategoryIds: ReadonlySet<string>): string {
  const inScope = categoryIdsInScope(data, scope, unlockedCategoryIds);
  const lines = ["<DL><p>"];
  for (const category of sortByPosition(data.categories.filter((c) => inScope.has(c.id)))) {
    const dates = `${dateAttribute("ADD_DATE", category.createdAt)}${dateAttribute("LAST_MODIFIED", category.updatedAt)}`;
    lines.push(`    <DT><H3${dates}>${escapeHtml(category.name)}</H3>`, "    <DL><p>");
    for (const link of inDisplayOrder(data.links.filter((l) => l.categoryId === category.id))) lines.push(...bookmarkLines(link, "        "));
    lines.push("    </DL><p>");
  }
  lines.push("</DL><p>");
  return HEADER + lines.join("\n") + "\n";
}

export function bookmarkFileName(now: Date): string {
  return `tessera-bookmarks-${now.toISOString().slice(0, 10)}.html`;
}
