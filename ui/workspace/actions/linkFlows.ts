// The link actions that need no dialog of their own.
import type { AppStore } from "../../store/appStore";
import type { Link } from "../../store/types";
import { nowTimestamp } from "../../store/timestamp";
import { openExternal } from "../../primitives/openExternal";
import { toast } from "../../primitives/toasts";
import { removeRecord, replaceRecord } from "../links/replaceById";
import { copyText } from "./copyText";
import { recordDelete, type UndoableDelete } from "./undoableDelete";

function replaceLink(store: AppStore, link: Link, change: (link: Link) => Link) {
  store.setData((d) => ({ ...d, links: replaceRecord(d.links, link, change) }));
}

// A successful open counts a visit; the save is not awaited and brings no toast of its own.
export async function openLink(store: AppStore, link: Link): Promise<void> {
  try {
    await openExternal(link.url);
  } catch {
    toast.error("Failed to open link");
    return;
  }
  const timestamp = nowTimestamp();
  replaceLink(store, link, (l) => ({ ...l, visitCount: (Number(l.visitCount) || 0) + 1, lastOpenedAt: timestamp }));
  store.save().catch(() => {});
}

export async function copyLinkUrl(link: Link): Promise<void> {
  toast.success((await copyText(link.url)) ? "URL copied to clipboard" : "Copied");
}

export async function togglePin(store: AppStore, link: Link): Promise<void> {
  const pinned = !link.pinned;
  replaceLink(store, link, (l) => ({ ...l, pinned, updatedAt: nowTimestamp() }));
  try {
    await store.save();
    toast.success(pinned ? "Link pinned" : "Link unpinned");
  } catch {
    toast.error("Failed to update pin");
  }
}

// The image file goes only after app.json no longer names it, and once the undo time is over.
export async function deleteLink(store: AppStore, link: Link): Promise<UndoableDelete> {
  const before = store.getState().data;
  store.setData((d) => ({ ...d, links: removeRecord(d.links, link) }));
  const after = store.getState().data;
  await store.save();
  return recordDelete(store, before, after, link.customImageLocalPath ? [link.customImageLocalPath] : []);
}
