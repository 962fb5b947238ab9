// The shell's built-in capabilities (window, clipboard, dialogs, files, opener, HTTP).
import { invoke } from "./transport";

export const windowControls = {
  minimize: () => invoke<null>("shell.window.minimize"),
  toggleMaximize: () => invoke<null>("shell.window.toggleMaximize"),
  close: () => invoke<null>("shell.window.close"),
  isMaximized: () => invoke<boolean>("shell.window.isMaximized"),
  startDragging: () => invoke<null>("shell.window.startDragging"),
  // edge: "n" | "s" | "e" | "w" | "ne" | "nw" | "se" | "sw"
  startResizing: (edge: string) => invoke<null>("shell.window.startResizing", { edge }),
};

export const readClipboardText = () => invoke<string | null>("shell.clipboard.readText");
export const writeClipboardText = (text: string) => invoke<null>("shell.clipboard.writeText", { text });
// A secret, marked so clipboard managers keep no history of it. Resolves to the token that
// `clearClipboardSecret` takes: true when the clipboard still held that secret and was cleared.
export const writeClipboardSecret = (text: string) => invoke<string>("shell.clipboard.writeSecret", { text });
export const clearClipboardSecret = (token: string) => invoke<boolean>("shell.clipboard.clearSecret", { token });

export interface SaveDialogOptions {
  defaultPath?: string;
  filters?: { name: string; extensions: string[] }[];
}
// Resolves to the chosen path, or null when the user cancels.
export const saveDialog = (options: SaveDialogOptions) => invoke<string | null>("shell.dialog.save", { ...options });
export const writeTextFile = (path: string, contents: string) =>
  invoke<null>("shell.fs.writeTextFile", { path, contents });
export const openWithSystem = (url: string) => invoke<null>("shell.opener.open", { url });
export const relaunch = () => invoke<null>("shell.process.relaunch");
export const getVersion = () => invoke<string>("shell.app.version");

export interface HttpResponse {
  status: number;
  contentType: string;
  bodyBase64: string;
}
export const httpGet = (url: string, maxBytes: number) => invoke<HttpResponse>("shell.http.get", { url, maxBytes });

// Host event after the window's size or maximised state changed: { width, height, maximized }.
export const WINDOW_RESIZED_EVENT = "tessera://window-resized";
// Host event when the desktop locks the screen.
export const SCREEN_LOCKED_EVENT = "tessera://screen-locked";

// Whether the host holds the system-wide quick-add key (answered once registration settled).
export const isGlobalShortcutRegistered = () => invoke<boolean>("shell.globalShortcut.registered");
// A quick add asked for from outside before the page listened (for example the command that
// started Tessera); asking also tells the host that the page now listens.
export const takeEarlyQuickAdd = () => invoke<boolean>("shell.quickAdd.takeEarly");
// The command a desktop's keyboard settings can run for a quick add.
export const QUICK_ADD_COMMAND = "tessera-quick-add";
