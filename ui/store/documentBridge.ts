// The documents' reads through the page's bridge: a module the host has WebKit load into the web
// process, which gives this page (and no other) `tesseraReadDocument`. Its answer arrives as one
// memory file copied into the page's memory, where the scheme's answer comes in small pieces and
// must be compressed and then inflated here, which took most of a large workspace's read. The
// answer means what the scheme's would (documentCarriage.ts); without the bridge, null.
type Done = (status: number, ascii: boolean, body: Uint8Array<ArrayBuffer> | string) => void;
type ReadDocument = (cmd: string, done: Done) => void;

const reads = new Set(["read_app_data", "read_secrets_data"]);

function bridge(): ReadDocument | undefined {
  const read = (window as unknown as { tesseraReadDocument?: unknown }).tesseraReadDocument;
  return typeof read === "function" ? (read as ReadDocument) : undefined;
}

// 200: the text (ASCII bytes read the same in every decoder; windows-1252's makes them a
// one-byte string without looking for sequences); 204: null; otherwise the failure text as the
// rejection reason.
export function bridgeAnswer(status: number, ascii: boolean, body: Uint8Array<ArrayBuffer> | string): Promise<string | null> {
  if (status === 204) return Promise.resolve(null);
  if (status !== 200) return Promise.reject(typeof body === "string" ? body : "the host's answer could not be read");
  if (typeof body === "string") return Promise.resolve(body);
  return Promise.resolve(new TextDecoder(ascii ? "windows-1252" : "utf-8").decode(body));
}

export function readThroughBridge(cmd: string): Promise<string | null> | null {
  const read = reads.has(cmd) ? bridge() : undefined;
  if (!read) return null;
  return new Promise((resolve, reject) => {
    read(cmd, (status, ascii, body) => bridgeAnswer(status, ascii, body).then(resolve, reject));
  });
}
