// Site icons from the favicon service, cached once per host in the data folder.
import { fileExists, getAppDataDir, saveFileBytes } from "../../store/host";
import { httpGet } from "../../store/shell";
import { faviconServiceBase } from "../../store/buildSettings";
import { hostnameOf } from "../addressRules";
import { extensionForType } from "./imageTypes";

export const MAX_FAVICON_BYTES = 512 * 1024;
// The shell serves files of the data folder's cache/favicons, read-only, under this address
// form for their absolute path.
const LOCAL_FILE_BASE = "asset://localhost";

export function faviconServiceUrl(address: string, base = faviconServiceBase): string {
  try {
    return `${base}/s2/favicons?domain=${encodeURIComponent(hostnameOf(address))}&sz=64`;
  } catch {
    return "";
  }
}

export function faviconFileName(address: string): string {
  return `${hostnameOf(address).replace(/[^A-Za-z0-9.-]/g, "_")}.png`;
}

function decodedLength(base64: string): number {
  const clean = base64.replace(/\s/g, "");
  const padding = clean.endsWith("==") ? 2 : clean.endsWith("=") ? 1 : 0;
  return Math.floor((clean.length * 3) / 4) - padding;
}

export interface FaviconResult {
  localPath: string;
  remoteUrl: string;
}

export async function fetchFavicon(address: string): Promise<FaviconResult> {
  const remoteUrl = faviconServiceUrl(address);
  if (!remoteUrl) return { localPath: "", remoteUrl: "" };
  try {
    const path = `${await getAppDataDir()}/cache/favicons/${faviconFileName(address)}`;
    if (await fileExists(path)) return { localPath: path, remoteUrl };
    // The shell refuses bodies announced or received beyond the limit.
    const response = await httpGet(remoteUrl, MAX_FAVICON_BYTES);
    if (response.status < 200 || response.status > 299) return { localPath: "", remoteUrl };
    if (decodedLength(response.bodyBase64) > MAX_FAVICON_BYTES) return { localPath: "", remoteUrl };
    await saveFileBytes(path, response.bodyBase64);
    return { localPath: path, remoteUrl };
  } catch {
    return { localPath: "", remoteUrl };
  }
}

const IMAGE_DATA_URL = /^data:(image\/[A-Za-z0-9.+-]+);base64,([A-Za-z0-9+/=\s]*)$/;

// The Base64 content of an icon given as a data address (a browser's bookmark file carries
// one per bookmark), or null unless it is an accepted picture type within the favicon limit.
export function faviconDataContent(dataUrl: string): string | null {
  const match = IMAGE_DATA_URL.exec(dataUrl.trim());
  if (!match || !extensionForType(match[1])) return null;
  const content = match[2].replace(/\s/g, "");
  if (content === "" || decodedLength(content) > MAX_FAVICON_BYTES) return null;
  return content;
}

// Caches an icon that came with the address, under the same per-host name a fetched one gets.
// An icon already cached for the host stays, as cached favicons are never refreshed.
// Many icons at once pass the data folder in, saving a host call per icon.
export async function storeFaviconContent(address: string, base64: string, dataDir?: string): Promise<string> {
  const path = `${dataDir ?? (await getAppDataDir())}/cache/favicons/${faviconFileName(address)}`;
  if (!(await fileExists(path))) await saveFileBytes(path, base64);
  return path;
}

// The address under which a cached favicon file is shown; empty for no file.
export function faviconDisplayUrl(localPath: string): string {
  if (!localPath) return "";
  const absolute = localPath.startsWith("/") ? localPath : `/${localPath}`;
  return LOCAL_FILE_BASE + absolute.split("/").map(encodeURIComponent).join("/");
}
