// Carries out a bookmark import plan: the icons first (a failed one leaves its links without a
// cached favicon, like a failed download), then one change and one save of the workspace.
import type { AppData } from "../store/types";
import { getAppDataDir } from "../store/host";
import { storeFaviconContent } from "../workspace/pictures";
import type { BookmarkImportPlan } from "./bookmarkImportPlan";

export interface BookmarkImportStore {
  setData: (update: (current: AppData) => AppData) => void;
  save: () => Promise<void>;
}

export type ImportProgress = (done: number, total: number) => void;

// Icon writes overlap a little; the host serves them one by one anyway.
const ICON_BATCH = 8;

async function storeIcons(plan: BookmarkImportPlan, progress: ImportProgress, total: number): Promise<Map<string, string>> {
  const pathOf = new Map<string, string>();
  if (plan.icons.length === 0) return pathOf;
  let dataDir: string;
  try {
    dataDir = await getAppDataDir();
  } catch {
    return pathOf;
  }
  for (let start = 0; start < plan.icons.length; start += ICON_BATCH) {
    const batch = plan.icons.slice(start, start + ICON_BATCH);
    await Promise.all(
      batch.map(async (icon) => {
        const path = await storeFaviconContent(icon.address, icon.content, dataDir).catch(() => "");
        if (path) for (const id of icon.linkIds) pathOf.set(id, path);
      }),
    );
    progress(Math.min(start + ICON_BATCH, plan.icons.length), total);
  }
  return pathOf;
}

export async function runBookmarkImport(store: BookmarkImportStore, plan: BookmarkImportPlan, progress: ImportProgress = () => {}): Promise<void> {
  const total = plan.icons.length + 1;
  progress(0, total);
  const iconPaths = await storeIcons(plan, progress, total);
  const links = plan.links.map((link) => {
    const path = iconPaths.get(link.id);
    return path ? { ...link, faviconLocalPath: path } : link;
  });
  store.setData((current) => ({ ...current, categories: [...current.categories, ...plan.categories], links: [...current.links, ...links] }));
  await store.save();
  progress(total, total);
}
