// The host-API module: the only code that sends host commands.
import { invoke } from "./transport";
import { documentText, parseDocumentText as parseDocument } from "./documentText";

export interface KeyInfo {
  key_id: string;
  key: string;
}

export interface EncryptResult {
  ciphertext: string;
  nonce: string;
}

export const initAppDirs = () => invoke<string>("init_app_dirs");
export const getAppDataDir = () => invoke<string>("get_app_data_dir");

export async function readAppData<T = Record<string, unknown>>(): Promise<T | null> {
  return parseDocument<T>(await invoke<string | null>("read_app_data"));
}

export function writeAppData(data: unknown): Promise<null> {
  return invoke<null>("write_app_data", { jsonStr: documentText(data) });
}

export async function readSecretsData<T = Record<string, unknown>>(): Promise<T | null> {
  return parseDocument<T>(await invoke<string | null>("read_secrets_data"));
}

export function writeSecretsData(data: unknown): Promise<null> {
  return invoke<null>("write_secrets_data", { jsonStr: documentText(data) });
}

export const resetAllData = () => invoke<null>("reset_all_data");

export async function hashPassword(password: string): Promise<string> {
  const result = await invoke<{ hash: string }>("hash_password", { password });
  return result.hash;
}

export const verifyPassword = (password: string, hash: string) =>
  invoke<boolean>("verify_password", { password, hash });
export const encryptValue = (plaintext: string, key: string) =>
  invoke<EncryptResult>("encrypt_value", { plaintext, key });
export const decryptValue = (ciphertext: string, nonce: string, key: string) =>
  invoke<string>("decrypt_value", { ciphertext, nonce, key });
export const initEncryptionKey = () => invoke<KeyInfo>("init_encryption_key");
export const getEncryptionKey = (keyId: string) => invoke<string>("get_encryption_key", { keyId });
export const saveFileBytes = (path: string, base64Data: string) =>
  invoke<null>("save_file_bytes", { path, base64Data });
export const fileExists = (path: string) => invoke<boolean>("file_exists", { path });
export const deleteFile = (path: string) => invoke<null>("delete_file", { path });
export const readFileBase64 = (path: string) => invoke<string | null>("read_file_base64", { path });
export const generateUuid = () => invoke<string>("generate_uuid");
