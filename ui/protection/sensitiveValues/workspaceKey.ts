// The workspace key as the dialogs need it. A key is replaced only when the key store says it
// is gone: a locked keyring or a silent Secret Service must never cost the user every value
// stored under the old key.
import { errorText } from "../../store/errorText";

const KEY_GONE_TEXTS: ReadonlySet<string> = new Set([
  "Encryption key not found in keychain. App data may need to be reset.",
  "Encryption key file not found. App data may need to be reset.",
]);

export function isKeyGone(error: unknown): boolean {
  return KEY_GONE_TEXTS.has(errorText(error));
}

// The key exists (or may exist) but could not be had now; nothing may be replaced.
export class KeyUnavailableError extends Error {
  constructor(readonly reason: string) {
    super(reason);
    this.name = "KeyUnavailableError";
  }
}

// The toast that tells the user what to do, after the flow's own failure toast.
export function keyUnavailableAdvice(reason: string): string {
  if (/keyring is locked/i.test(reason)) return "Your keyring is locked. Unlock it and try again; nothing was changed.";
  return `The encryption key could not be read (${reason}). Nothing was changed; try again once it is available.`;
}

export type KeyFetch = (keyId: string) => Promise<string>;

// One fetch per dialog: a key once had is kept for the dialog's life, a failure is not, so a
// retry after unlocking the keyring asks again.
export function createKeyCache(fetch: KeyFetch): KeyFetch {
  const known = new Map<string, string>();
  return async (keyId) => {
    const hit = known.get(keyId);
    if (hit !== undefined) return hit;
    const key = await fetch(keyId);
    known.set(keyId, key);
    return key;
  };
}
