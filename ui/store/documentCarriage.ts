// The documents (app.json, secrets.json) cross to the host as bytes: a fetch of the page's own
// scheme, the text as the response or the request body. The message channel converts every
// character and takes seconds on a large workspace. The host answers these with the same
// dispatcher, so names, results and failure texts are those of the message channel.
// A read asks for its text as a Zstandard frame: WebKit hands a scheme response over in small
// pieces, each costing a turn of the host's loop, and the compressed form has many times fewer
// of them. Zstandard rather than gzip: at 100 000 links WebKit's own gzip decoder took about
// twice as long to give back the text as fzstd takes with the text decoding included.
// A read also asks for its text as ASCII JSON (every character beyond ASCII a \u escape, which
// JSON.parse reads as the character): the page keeps such text one byte per character and takes
// it as it is, where decoding UTF-8 into a two-byte string took longer than the rest of the read.
// The host says when it answered so; text that could read differently comes as it is.
// A document given as pieces of its text (a large one, written in slices) is sent a piece per
// request as the pieces are made, each naming its upload and place; the host writes each as it
// comes and replaces the document once the last is in. One request of 86 MB held the page for half a second at
// 100 000 links, and sending only once every slice was made took seconds more.
import { decompress } from "fzstd";

export const documentReads = new Set(["read_app_data", "read_secrets_data"]);
export const documentWrites = new Set(["write_app_data", "write_secrets_data"]);
const route = "/~host/";
const zstdType = "application/zstd";
const textFormHeader = "Tessera-Text";
const asciiJson = "ascii-json";

export interface DocumentRequest {
  url: string;
  init: RequestInit;
}

type Body = string | Uint8Array<ArrayBuffer>;
const isBytes = (value: unknown): value is Uint8Array<ArrayBuffer> => ArrayBuffer.isView(value);

function writeRequest(cmd: string, body: Body, piece?: string): DocumentRequest {
  const headers: Record<string, string> = { "Content-Type": "text/plain;charset=utf-8" };
  if (piece !== undefined) headers["Tessera-Piece"] = piece;
  return { url: route + cmd, init: { method: "POST", cache: "no-store", body, headers } };
}

export const isPieces = (value: unknown): value is AsyncIterable<unknown> =>
  typeof value === "object" && value !== null && Symbol.asyncIterator in value;

// The fetches for a document command, sent one after another, or null when the request keeps
// the message channel (every other command, and a write whose text is neither a string, nor the
// UTF-8 bytes of one, nor pieces of them: the host's own argument check then answers it, with
// its own failure text).
export function documentRequests(cmd: string, args: Record<string, unknown>): Iterable<DocumentRequest> | AsyncIterable<DocumentRequest> | null {
  if (documentReads.has(cmd)) {
    return [{ url: route + cmd, init: { method: "GET", cache: "no-store", headers: { Accept: zstdType, [textFormHeader]: asciiJson } } }];
  }
  if (!documentWrites.has(cmd)) return null;
  const text = args.jsonStr;
  if (typeof text === "string" || isBytes(text)) return [writeRequest(cmd, text)];
  return isPieces(text) ? pieceRequests(cmd, text) : null;
}

export interface MarkedPiece {
  upload: string;
  index: number;
  text: string;
  last: boolean;
}

// The pieces of one upload as they are made, each with its place. One piece is held back until
// the next is made or there are no more, so the last one can say it is the last.
export async function* markedPieces(pieces: AsyncIterable<unknown>): AsyncGenerator<MarkedPiece> {
  const upload = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 12)}`;
  let held: string | undefined;
  let index = 0;
  for await (const piece of pieces) {
    if (typeof piece !== "string") throw new Error("a piece of the document is not text; nothing was written");
    if (held !== undefined) yield { upload, index: index++, text: held, last: false };
    held = piece;
  }
  if (held === undefined) throw new Error("the document has no pieces; nothing was written");
  yield { upload, index, text: held, last: true };
}

// A request per piece as the pieces are made.
async function* pieceRequests(cmd: string, pieces: AsyncIterable<unknown>): AsyncGenerator<DocumentRequest> {
  for await (const { upload, index, text, last } of markedPieces(pieces)) {
    yield writeRequest(cmd, text, `${upload} ${index}${last ? " last" : ""}`);
  }
}

// Sends the requests in order while the next is being made, and answers the last request's
// answer; the first failure ends it and stops the making. A plain sender gets each request once
// the one before is answered (the host takes pieces in the order they arrive). A sender that
// queues (uploadQueue.ts: in order, one at a time, nothing after a failed piece) gets the next
// one `ahead` of that answer, so it can prepare it while the one before travels.
export type Send = (url: string, init: RequestInit) => Promise<Response>;

export async function sendDocumentRequests(
  requests: Iterable<DocumentRequest> | AsyncIterable<DocumentRequest>,
  send: Send = fetch,
  { ahead = false }: { ahead?: boolean } = {},
): Promise<string | null> {
  const iterator = Symbol.asyncIterator in requests ? requests[Symbol.asyncIterator]() : requests[Symbol.iterator]();
  const handedOver = ahead ? 2 : 1;
  const travelling: Promise<string | null>[] = [];
  let answer: string | null = null;
  let next = Promise.resolve(iterator.next());
  for (;;) {
    // A failure of the making surfaces when it is awaited; until then it is not left unheard.
    next.catch(() => undefined);
    const { value: request, done } = await next;
    if (done) break;
    // On a failure nothing asks for more, so the making stops after the piece under way.
    if (travelling.length === handedOver) answer = await travelling.shift()!;
    const answered = send(request.url, request.init).then(documentAnswer);
    answered.catch(() => undefined);
    travelling.push(answered);
    next = Promise.resolve(iterator.next());
  }
  for (const answered of travelling) answer = await answered;
  return answer;
}

// A document's text from its bytes: ASCII bytes read the same in every decoder, and
// windows-1252's makes them a one-byte string without looking for sequences.
export function documentTextOf(bytes: Uint8Array, ascii: boolean): string {
  return new TextDecoder(ascii ? "windows-1252" : "utf-8").decode(bytes);
}

// The text of a Zstandard body.
async function unpackedText(response: Response): Promise<string> {
  const frame = new Uint8Array(await response.arrayBuffer());
  // The decoder takes no bytes for no frames; the host always sends one.
  if (frame.length === 0) throw new Error("the answer is empty");
  return documentTextOf(decompress(frame), response.headers.get(textFormHeader) === asciiJson);
}

// 200: the text, a Zstandard frame of it when its type says so (only then); 204: null (no
// document, or a write done); otherwise the body is the failure text, which becomes the
// rejection reason as a plain string.
export async function documentAnswer(response: Response): Promise<string | null> {
  if (response.status === 204) return null;
  if (response.ok && response.headers.get("Content-Type") === zstdType) {
    try {
      return await unpackedText(response);
    } catch (error) {
      return Promise.reject(`the document could not be decoded: ${error instanceof Error ? error.message : String(error)}`);
    }
  }
  const text = await response.text();
  if (response.ok) return text;
  return Promise.reject(text);
}
