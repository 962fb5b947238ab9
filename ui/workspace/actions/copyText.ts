import { writeClipboardText } from "../../store/shell";

// True when the clipboard took the text.
export async function copyText(text: string): Promise<boolean> {
  try {
    await writeClipboardText(text);
    return true;
  } catch {
    return false;
  }
}
