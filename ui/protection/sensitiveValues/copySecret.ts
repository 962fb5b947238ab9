// Copying a sensitive value: the host marks it as a secret, and after `clearAfterSeconds`
// (0 = never) clears the clipboard if it still holds that value. Only the host's token is
// kept until then, never the value.
import { clearClipboardSecret, writeClipboardSecret } from "../../store/shell";

// True when the clipboard took the value.
export async function copySecret(value: string, clearAfterSeconds: number): Promise<boolean> {
  let token: string;
  try {
    token = await writeClipboardSecret(value);
  } catch {
    return false;
  }
  if (clearAfterSeconds > 0) setTimeout(() => void clearClipboardSecret(token).catch(() => {}), clearAfterSeconds * 1000);
  return true;
}
