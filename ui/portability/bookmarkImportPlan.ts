// What importing a browser's bookmarks will add to the workspace, worked out before anything is
// written: new categories for the folders, new links for the bookmarks, and what is skipped.
import type { AppData, Category, Link } from "../store/types";
import { normalizeUrl } from "../workspace/addressRules";
import { comparableAddress } from "../workspace/duplicates/comparableAddress";
import { faviconDataContent, faviconFileName, faviconServiceUrl } from "../workspace/pictures";
import { GENERAL_CATEGORY_NAME, nextCategoryPosition } from "../workspace/categories/categoryRules";
import type { ParsedBookmark } from "./bookmarkFile";

export const FOLDER_SEPARATOR = " / ";
export const LOCKED_NAME_SUFFIX = " (imported)";

const WEB_SCHEMES = new Set(["http:", "https:", "ftp:"]);
// "javascript:", "place:", "mailto:"… but not "localhost:3000", whose "scheme" is a host.
const FOREIGN_SCHEME = /^([A-Za-z][A-Za-z0-9+.-]*):(?!\d)/;

// The address a bookmark is saved under, or null when the address rules refuse it. Browsers
// write absolute addresses, so a scheme other than the web's means a page Tessera cannot open
// (a script, a browser's own query, a local file).
export function bookmarkAddress(href: string): string | null {
  return acceptedAddress(href)?.address ?? null;
}

// Parsed once: the address rules' own test (`isValidUrl` is "the completed text parses"), with
// the host kept for the favicon address.
function acceptedAddress(href: string): { address: string; hostname: string } | null {
  const scheme = FOREIGN_SCHEME.exec(href.trim());
  if (scheme && !WEB_SCHEMES.has(`${scheme[1].toLowerCase()}:`)) return null;
  const address = normalizeUrl(href);
  if (address === "") return null;
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return null;
  }
  return WEB_SCHEMES.has(url.protocol) ? { address, hostname: url.hostname } : null;
}

export interface BookmarkIcon {
  // Any one address of the host; the cache file is named after the host.
  address: string;
  content: string;
  linkIds: string[];
}

export interface BookmarkCounts {
  links: number;
  categories: number;
  duplicates: number;
  unsupported: number;
}

export interface BookmarkImportPlan {
  categories: Category[];
  links: Link[];
  icons: BookmarkIcon[];
  counts: BookmarkCounts;
}

export function bookmarkCountsText({ links, categories, duplicates, unsupported }: BookmarkCounts): string {
  return `${links} links in ${categories} categories, ${duplicates} duplicates and ${unsupported} unsupported addresses skipped`;
}

// Folder names to categories: an existing one of the same name (ignoring case) is reused unless
// it is locked, as locked categories are never written into; then "{name} (imported)" is tried.
function categoryResolver(existing: readonly Category[], now: string, newId: () => string) {
  const byName = new Map<string, Category[]>();
  const remember = (category: Category) => {
    const key = category.name.toLowerCase();
    byName.set(key, [...(byName.get(key) ?? []), category]);
  };
  existing.forEach(remember);
  const added: Category[] = [];
  let nextPosition = nextCategoryPosition(existing);
  const resolved = new Map<string, string>();

  function resolve(name: string): string {
    const known = resolved.get(name);
    if (known !== undefined) return known;
    let candidate = name;
    for (;;) {
      const matches = byName.get(candidate.toLowerCase()) ?? [];
      const open = matches.find((category) => !category.isLocked);
      if (open) break;
      if (matches.length === 0) {
        const category: Category = { id: newId(), name: candidate, position: nextPosition++, isLocked: false, createdAt: now, updatedAt: now };
        added.push(category);
        remember(category);
        break;
      }
      candidate += LOCKED_NAME_SUFFIX;
    }
    const id = (byName.get(candidate.toLowerCase()) ?? []).find((category) => !category.isLocked)!.id;
    resolved.set(name, id);
    return id;
  }
  return { resolve, added };
}

export function planBookmarkImport(
  data: AppData,
  bookmarks: readonly ParsedBookmark[],
  now: string,
  newId: () => string,
): BookmarkImportPlan {
  const categories = categoryResolver(data.categories, now, newId);
  const saved = new Set(data.links.map((link) => comparableAddress(link.url)));
  const lastPosition = new Map<string, number>();
  for (const link of data.links) {
    lastPosition.set(link.categoryId, Math.max(lastPosition.get(link.categoryId) ?? -1, Number(link.position) || 0));
  }
  const icons = new Map<string, BookmarkIcon>();
  // The service address depends on the host alone, and bookmark files repeat hosts a lot.
  const serviceUrlByHost = new Map<string, string>();
  const links: Link[] = [];
  let duplicates = 0;
  let unsupported = 0;

  for (const bookmark of bookmarks) {
    const accepted = acceptedAddress(bookmark.href);
    if (accepted === null) {
      unsupported++;
      continue;
    }
    const { address, hostname } = accepted;
    let faviconRemoteUrl = serviceUrlByHost.get(hostname);
    if (faviconRemoteUrl === undefined) {
      faviconRemoteUrl = faviconServiceUrl(address);
      serviceUrlByHost.set(hostname, faviconRemoteUrl);
    }
    const key = comparableAddress(address);
    if (saved.has(key)) {
      duplicates++;
      continue;
    }
    saved.add(key);
    const categoryId = categories.resolve(bookmark.folders.length ? bookmark.folders.join(FOLDER_SEPARATOR) : GENERAL_CATEGORY_NAME);
    const position = (lastPosition.get(categoryId) ?? -1) + 1;
    lastPosition.set(categoryId, position);
    const link: Link = {
      id: newId(),
      categoryId,
      name: bookmark.title || address,
      url: address,
      description: bookmark.description,
      faviconLocalPath: "",
      faviconRemoteUrl,
      customImageLocalPath: "",
      position,
      pinned: false,
      visitCount: 0,
      lastOpenedAt: bookmark.lastVisitAt ?? "",
      createdAt: bookmark.addedAt ?? now,
      updatedAt: now,
      extraFields: [],
    };
    links.push(link);
    const content = bookmark.icon ? faviconDataContent(bookmark.icon) : null;
    if (content !== null) {
      const file = faviconFileName(address);
      const icon = icons.get(file);
      if (icon) icon.linkIds.push(link.id);
      else icons.set(file, { address, content, linkIds: [link.id] });
    }
  }

  return {
    categories: categories.added,
    links,
    icons: [...icons.values()],
    counts: { links: links.length, categories: new Set(links.map((link) => link.categoryId)).size, duplicates, unsupported },
  };
}
