import { windowControls } from "../../store/shell";
import { documentCommandsSettled } from "../../store/host";
import { deleteDeferredImagesNow } from "../../workspace/pictures";

// Saves under way finish and pictures kept for a possible undo go before the window does.
export async function closeWindow(): Promise<void> {
  await documentCommandsSettled();
  await deleteDeferredImagesNow();
  await windowControls.close();
}

declare global {
  interface Window {
    __tesseraCloseRequested?: () => void;
  }
}

// A close from the window manager (a keyboard shortcut, the task bar) is handed to the page
// by the host, which waits for it.
export function takeCloseRequests(): void {
  window.__tesseraCloseRequested = () => void closeWindow().catch(() => undefined);
}
