// Stored pictures: written under a fresh name, read back once per path through a cache.
import { deleteFile, fileExists, generateUuid, getAppDataDir, readFileBase64, saveFileBytes } from "../../store/host";
import { displayTypeForPath, extensionForType } from "./imageTypes";

export type ImageFolder = "images/links" | "images/profile";

// Path → data URL, or null for a path remembered as having nothing to show.
const cache = new Map<string, string | null>();

const DATA_URL = /^data:(image\/[A-Za-z0-9.+-]+);base64,/;

export async function storeImage(dataUrl: string, folder: ImageFolder | string, oldPath?: string): Promise<string> {
  const [dataDir, id] = await Promise.all([getAppDataDir(), generateUuid()]);
  const match = DATA_URL.exec(dataUrl);
  const extension = match ? extensionForType(match[1]) : undefined;
  if (!match || !extension) throw new Error("Unsupported image format");
  const path = `${dataDir}/${folder.replace(/^\/+|\/+$/g, "")}/${id}.${extension}`;
  const base64 = dataUrl.slice(dataUrl.indexOf(";base64,") + ";base64,".length);
  await saveFileBytes(path, base64);
  cache.set(path, dataUrl);
  if (oldPath && oldPath !== path) {
    cache.delete(oldPath);
    await deleteFile(oldPath).catch(() => undefined);
  }
  return path;
}

export async function loadStoredImage(path: string): Promise<string | null> {
  if (!path) return null;
  if (cache.has(path)) return cache.get(path) ?? null;
  let result: string | null = null;
  try {
    if (await fileExists(path)) {
      const content = await readFileBase64(path);
      if (content) result = `data:${displayTypeForPath(path)};base64,${content}`;
    }
  } catch {
    result = null;
  }
  cache.set(path, result);
  return result;
}

export async function deleteStoredImage(path: string): Promise<void> {
  if (!path) return;
  cache.delete(path);
  await deleteFile(path).catch(() => undefined);
}

// Only for tests: the cache lives as long as the page.
export function clearImageCacheForTests(): void {
  cache.clear();
}
