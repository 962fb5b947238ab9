// The documents through the page's bridge: a module the host has WebKit load into the web
// process, which gives this page (and no other) `tesseraReadDocument` and `tesseraWriteDocument`.
// A read's answer arrives as one memory file copied into the page's memory, where the scheme's
// answer comes in small pieces and must be compressed and then inflated here, which took most of
// a large workspace's read. A write's pieces each go to the host in a memory file of their own as
// they are made, and the host writes and checks each as it comes, where pieces sent from a worker
// waited on relays through this busy thread. Answers mean what the scheme's would
// (documentCarriage.ts); without the bridge, or for text that is neither a string nor pieces of
// one, null: the request keeps the other carriages.
import { documentReads, documentTextOf, documentWrites, isPieces, markedPieces } from "./documentCarriage";
import { PieceEncoder } from "./pieceEncoder";

type Body = Uint8Array<ArrayBuffer> | string;
type Done = (status: number, ascii: boolean, body: Body) => void;
interface Bridge {
  tesseraReadDocument?: (cmd: string, done: Done) => void;
  tesseraWriteDocument?: (cmd: string, upload: string, piece: Body, last: boolean, done: Done) => void;
}

const bridge = () => window as unknown as Bridge;

// 200: the text; 204: null; otherwise the failure text as the rejection reason.
function bridgeAnswer(status: number, ascii: boolean, body: Body): Promise<string | null> {
  if (status === 204) return Promise.resolve(null);
  if (status !== 200) return Promise.reject(typeof body === "string" ? body : "the host's answer could not be read");
  if (typeof body === "string") return Promise.resolve(body);
  return Promise.resolve(documentTextOf(body, ascii));
}

const answered = (ask: (done: Done) => void) =>
  new Promise<string | null>((resolve, reject) => ask((status, ascii, body) => bridgeAnswer(status, ascii, body).then(resolve, reject)));

// The pieces are handed over in order as they are made, the first failure ends it, and the
// making stops with it. The bridge copies a piece before it returns, so each piece's bytes are
// written where the piece before's were.
async function writePieces(write: NonNullable<Bridge["tesseraWriteDocument"]>, cmd: string, pieces: AsyncIterable<unknown>) {
  const encoder = new PieceEncoder();
  let answer: string | null = null;
  for await (const { upload, text, last } of markedPieces(pieces)) {
    answer = await answered((done) => write(cmd, upload, encoder.bytesOf(text), last, done));
  }
  return answer;
}

export function throughBridge(cmd: string, args: Record<string, unknown>): Promise<string | null> | null {
  const { tesseraReadDocument: read, tesseraWriteDocument: write } = bridge();
  if (documentReads.has(cmd) && typeof read === "function") return answered((done) => read(cmd, done));
  if (!documentWrites.has(cmd) || typeof write !== "function") return null;
  const text = args.jsonStr;
  if (typeof text === "string") return answered((done) => write(cmd, `whole-${Date.now().toString(36)}`, text, true, done));
  return isPieces(text) ? writePieces(write, cmd, text) : null;
}
