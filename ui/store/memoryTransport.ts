// An in-memory host for unit tests: documents and files in maps, deterministic ids.
import type { Transport } from "./transport";

export interface MemoryHost {
  transport: Transport;
  files: Map<string, string>;
  documents: { app: string | null; secrets: string | null };
  calls: { cmd: string; args: Record<string, unknown> }[];
  // Make the next call of `cmd` fail with `message`.
  failNext(cmd: string, message: string): void;
  handlers: Map<string, (args: Record<string, unknown>) => unknown>;
}

// A written document's text, as the host takes it: a string, its UTF-8 bytes, or pieces of the
// text made one after another.
async function writtenText(text: unknown): Promise<string> {
  if (ArrayBuffer.isView(text)) return new TextDecoder().decode(text);
  if (typeof text !== "object" || text === null || !(Symbol.asyncIterator in text)) return String(text);
  let joined = "";
  for await (const piece of text as AsyncIterable<string>) joined += piece;
  return joined;
}

export function createMemoryHost(dataDir = "/data/Ombrel"): MemoryHost {
  const files = new Map<string, string>();
  const documents = { app: null as string | null, secrets: null as string | null };
  const calls: MemoryHost["calls"] = [];
  const failures = new Map<string, string>();
  let uuid = 0;
  const keys = new Map<string, string>();
  const handlers = new Map<string, (args: Record<string, unknown>) => unknown>();
  const str = (args: Record<string, unknown>, name: string) => String(args[name]);

  const builtIn: Record<string, (args: Record<string, unknown>) => unknown> = {
    init_app_dirs: () => dataDir,
    get_app_data_dir: () => dataDir,
    read_app_data: () => documents.app,
    write_app_data: async (a) => ((documents.app = await writtenText(a.jsonStr)), null),
    read_secrets_data: () => documents.secrets,
    write_secrets_data: (a) => ((documents.secrets = str(a, "jsonStr")), null),
    reset_all_data: () => ((documents.app = null), (documents.secrets = null), files.clear(), null),
    hash_password: (a) => ({ hash: `hash:${str(a, "password")}` }),
    verify_password: (a) => str(a, "hash") === `hash:${str(a, "password")}`,
    encrypt_value: (a) => ({ ciphertext: btoa(`${str(a, "key")}|${str(a, "plaintext")}`), nonce: `n${++uuid}` }),
    decrypt_value: (a) => {
      const [key, ...rest] = atob(str(a, "ciphertext")).split("|");
      if (key !== str(a, "key")) throw "Decryption failed";
      return rest.join("|");
    },
    init_encryption_key: () => {
      const id = `quillnest-key-${++uuid}`;
      keys.set(id, `key-${uuid}`);
      return { key_id: id, key: keys.get(id) };
    },
    get_encryption_key: (a) => {
      const key = keys.get(str(a, "keyId"));
      if (!key) throw "Encryption key not found in keychain. App data may need to be reset.";
      return key;
    },
    save_file_bytes: (a) => (files.set(str(a, "path"), str(a, "base64Data")), null),
    file_exists: (a) => files.has(str(a, "path")),
    delete_file: (a) => (files.delete(str(a, "path")), null),
    read_file_base64: (a) => files.get(str(a, "path")) ?? null,
    generate_uuid: () => `00000000-0000-4000-8000-${String(++uuid).padStart(12, "0")}`,
  };

  const transport: Transport = async (cmd, args) => {
    calls.push({ cmd, args });
    const failure = failures.get(cmd);
    if (failure !== undefined) {
      failures.delete(cmd);
      throw failure;
    }
    const handler = handlers.get(cmd) ?? builtIn[cmd];
    if (!handler) throw `command ${cmd} not found`;
    return handler(args);
  };

  return {
    transport,
    files,
    documents,
    calls,
    handlers,
    failNext: (cmd, message) => failures.set(cmd, message),
  };
}
