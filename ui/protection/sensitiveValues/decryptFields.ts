// Sensitive values are decrypted only when a dialog that shows them opens.
import type { ExtraField, SecretsData } from "../../store/types";
import type { WorkingField } from "./workingField";

export interface DecryptHost {
  getEncryptionKey(keyId: string): Promise<string>;
  decryptValue(ciphertext: string, nonce: string, key: string): Promise<string>;
}

export const UNABLE_TO_DECRYPT = "(unable to decrypt)";

// Field after field, fetching the key for each; `onFailure` is what an unreadable value shows.
export async function decryptFields(
  fields: readonly ExtraField[],
  secrets: Pick<SecretsData, "sensitiveFieldValues" | "encryptionKeyId">,
  host: DecryptHost,
  onFailure: string,
): Promise<WorkingField[]> {
  const result: WorkingField[] = [];
  for (const field of fields) {
    let value = String(field.value ?? "");
    const entry = field.isSensitive ? secrets.sensitiveFieldValues?.[field.id] : undefined;
    if (entry) {
      try {
        const key = await host.getEncryptionKey(secrets.encryptionKeyId);
        value = await host.decryptValue(entry.ciphertext, entry.nonce, key);
      } catch {
        value = onFailure;
      }
    }
    result.push({ id: field.id, label: String(field.label ?? ""), value, isSensitive: Boolean(field.isSensitive) });
  }
  return result;
}
