// Sensitive values are decrypted only when a dialog that shows them opens.
import type { ExtraField, SecretsData } from "../../store/types";
import { ownEntry } from "../../store/idKeyedMap";
import type { WorkingField } from "./workingField";

export interface DecryptHost {
  getEncryptionKey(keyId: string): Promise<string>;
  decryptValue(ciphertext: string, nonce: string, key: string): Promise<string>;
}

export const UNABLE_TO_DECRYPT = "(unable to decrypt)";

// Field after field; the key is fetched at most once, so a key store that hangs holds the
// dialog up once and not once per field. `onFailure` is what an unreadable value shows; such a
// field is also marked `unreadable`, so a save can keep its stored entry.
export async function decryptFields(
  fields: readonly ExtraField[],
  secrets: Pick<SecretsData, "sensitiveFieldValues" | "encryptionKeyId">,
  host: DecryptHost,
  onFailure: string,
): Promise<WorkingField[]> {
  let key: Promise<string> | null = null;
  const result: WorkingField[] = [];
  for (const field of fields) {
    const working: WorkingField = {
      id: String(field.id),
      label: String(field.label ?? ""),
      value: String(field.value ?? ""),
      isSensitive: Boolean(field.isSensitive),
    };
    const entry = field.isSensitive ? ownEntry(secrets.sensitiveFieldValues, String(field.id)) : undefined;
    if (entry) {
      try {
        key ??= host.getEncryptionKey(secrets.encryptionKeyId);
        working.value = await host.decryptValue(entry.ciphertext, entry.nonce, await key);
      } catch {
        working.value = onFailure;
        working.unreadable = true;
      }
    }
    result.push(working);
  }
  return result;
}
