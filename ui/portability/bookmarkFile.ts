// Reads the bookmark file browsers export (the "NETSCAPE-Bookmark-file-1" HTML format) with the
// page's own HTML parser. Folders are H3 headings inside DT items, each followed by the DL of
// its contents; bookmarks are A elements inside DT items, optionally followed by a DD holding
// their description. The parser's own rules nest the lists, so the walk needs no tag matching.

export const NOT_A_BOOKMARK_FILE =
  "This file is not a browser bookmark file. Export your bookmarks from the browser as HTML and choose that file.";

const DOCTYPE = "netscape-bookmark-file-1";

export interface ParsedBookmark {
  title: string;
  href: string;
  // Folder names from the outermost in; empty for a bookmark outside any folder.
  folders: string[];
  description: string;
  // ISO timestamps, or null when the file gives none (or nothing readable).
  addedAt: string | null;
  lastVisitAt: string | null;
  icon: string;
}

export type BookmarkFileResult = { ok: true; bookmarks: ParsedBookmark[] } | { ok: false; error: string };

// Seconds since 1970 as written by browsers; anything else counts as absent.
export function bookmarkTime(value: string | null): string | null {
  if (value === null || !/^\s*\d+\s*$/.test(value)) return null;
  const date = new Date(Number(value) * 1000);
  return Number.isNaN(date.getTime()) || Number(value) === 0 ? null : date.toISOString();
}

const named = (element: Element | null | undefined, tag: string) => element?.tagName === tag;

function childNamed(element: Element, tag: string): Element | null {
  for (let child = element.firstElementChild; child; child = child.nextElementSibling) if (child.tagName === tag) return child;
  return null;
}

// The list of a folder's contents: inside its DT, inside the DD that follows (a folder with a
// description), or right after it.
function folderList(item: Element): Element | null {
  const inside = childNamed(item, "DL");
  if (inside) return inside;
  let next = item.nextElementSibling;
  if (named(next, "DD")) {
    const inDescription = childNamed(next!, "DL");
    if (inDescription) return inDescription;
    next = next!.nextElementSibling;
  }
  return named(next, "DL") ? next : null;
}

function descriptionOf(item: Element): string {
  const next = item.nextElementSibling;
  if (!named(next, "DD")) return "";
  if (!next!.firstElementChild) return (next!.textContent ?? "").trim();
  const copy = next!.cloneNode(true) as Element;
  for (const list of Array.from(copy.querySelectorAll("dl"))) list.remove();
  return (copy.textContent ?? "").trim();
}

function readBookmark(anchor: Element, item: Element, folders: string[]): ParsedBookmark {
  return {
    title: (anchor.textContent ?? "").trim(),
    href: (anchor.getAttribute("href") ?? "").trim(),
    folders,
    description: descriptionOf(item),
    addedAt: bookmarkTime(anchor.getAttribute("add_date")),
    lastVisitAt: bookmarkTime(anchor.getAttribute("last_visit")),
    icon: anchor.getAttribute("icon") ?? "",
  };
}

interface Walk {
  bookmarks: ParsedBookmark[];
  // Folder lists already walked from their heading, so the enclosing walk skips them.
  visited: Set<Element>;
  sawItem: boolean;
}

function walkItem(item: Element, folders: string[], walk: Walk) {
  for (let child = item.firstElementChild; child; child = child.nextElementSibling) {
    if (named(child, "A")) {
      walk.sawItem = true;
      walk.bookmarks.push(readBookmark(child, item, folders));
      return;
    }
    if (named(child, "H3")) {
      walk.sawItem = true;
      const list = folderList(item);
      if (!list) return;
      walk.visited.add(list);
      const name = (child.textContent ?? "").trim();
      // A folder without a name adds no level: its bookmarks stay with the enclosing folder.
      walkList(list, name ? [...folders, name] : folders, walk);
      return;
    }
  }
}

function walkList(container: Element, folders: string[], walk: Walk) {
  for (let child = container.firstElementChild; child; child = child.nextElementSibling) {
    if (walk.visited.has(child)) continue;
    if (named(child, "DT")) walkItem(child, folders, walk);
    else if (!named(child, "DD")) walkList(child, folders, walk);
  }
}

export function parseBookmarkFile(text: string, parser: DOMParser = new DOMParser()): BookmarkFileResult {
  const document = parser.parseFromString(text, "text/html");
  const walk: Walk = { bookmarks: [], visited: new Set(), sawItem: false };
  walkList(document.body, [], walk);
  const declared = document.doctype?.name.toLowerCase() === DOCTYPE;
  if (!declared && !walk.sawItem) return { ok: false, error: NOT_A_BOOKMARK_FILE };
  return { ok: true, bookmarks: walk.bookmarks };
}
