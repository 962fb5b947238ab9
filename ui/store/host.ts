// The host-API module: the only code that sends host commands.
import { invoke } from "./transport";
import { documentTextPieces, documentText, parseDocumentText as parseDocument } from "./documentText";
import { callOrder } from "./callOrder";
import { nextTask } from "./nextTask";
import { turnPacer } from "./turnPacer";
import { measureAppDataRead } from "./measureAppDataRead";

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

// The documents' commands leave in the order they were called: a large document is written
// over several tasks, and a read, a reset or a later write must not overtake it.
const documentCommands = callOrder();
let answered: Promise<unknown> = Promise.resolve();

function sendInOrder<T>(cmd: string, args: () => Promise<Record<string, unknown>> | Record<string, unknown> = () => ({})): Promise<T> {
  let answer!: Promise<T>;
  return documentCommands(async () => {
    const given = await args();
    answer = invoke<T>(cmd, given);
    answered = Promise.allSettled([answered, answer]);
    // A document in pieces leaves over several requests as it is written: the next command waits
    // for all of it, or it would reach the host between two pieces (a reset there would be
    // undone by the write's last piece).
    if (typeof given.jsonStr === "object") await answer.catch(() => undefined);
  }).then(() => answer);
}

// Resolves once every document command called so far has been sent and answered, so closing
// the window cannot cut off a save still being written.
export function documentCommandsSettled(): Promise<void> {
  return documentCommands(() => answered).then(() => undefined);
}

export async function readAppData<T = Record<string, unknown>>(): Promise<T | null> {
  const askedAt = performance.now();
  const text = await sendInOrder<string | null>("read_app_data");
  measureAppDataRead(askedAt);
  return parseDocument<T>(text);
}

// A write turns its document into text after the next frame, so the change it saves is drawn
// first (at 1 000 links the text and its request took longer than the click's own work).
// A document in slices takes about this much of each turn: the frames drawn meanwhile come about
// as often as a slice of 4 000 records once took alone on a slow machine.
const SAVE_TURN_MS = 20;

export function writeAppData(data: unknown): Promise<null> {
  return sendInOrder<null>("write_app_data", async () => {
    await nextTask();
    return { jsonStr: documentTextPieces(data, turnPacer(nextTask, SAVE_TURN_MS)) ?? documentText(data) };
  });
}

export async function readSecretsData<T = Record<string, unknown>>(): Promise<T | null> {
  return parseDocument<T>(await sendInOrder<string | null>("read_secrets_data"));
}

export function writeSecretsData(data: unknown): Promise<null> {
  return sendInOrder<null>("write_secrets_data", async () => {
    await nextTask();
    return { jsonStr: documentText(data) };
  });
}

export const resetAllData = () => sendInOrder<null>("reset_all_data");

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
