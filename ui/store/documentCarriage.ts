// The documents (app.json, secrets.json) cross to the host as bytes: a fetch of the page's own
// scheme, the text as the response or the request body. The message channel converts every
// character and takes seconds on a large workspace. The host answers these with the same
// dispatcher, so names, results and failure texts are those of the message channel.
// A read asks for its text gzipped: WebKit hands a scheme response over in small pieces, each
// costing a turn of the host's loop, and the gzip form has many times fewer of them.

const reads = new Set(["read_app_data", "read_secrets_data"]);
const writes = new Set(["write_app_data", "write_secrets_data"]);
const route = "/~host/";
const gzipType = "application/gzip";

export interface DocumentRequest {
  url: string;
  init: RequestInit;
}

// The fetch for a document command, or null when the request keeps the message channel
// (every other command, and a write whose text is neither a string nor the UTF-8 bytes of one,
// as a large document written in pieces is: the host's own argument check then answers it,
// with its own failure text).
export function documentRequest(cmd: string, args: Record<string, unknown>): DocumentRequest | null {
  if (reads.has(cmd)) return { url: route + cmd, init: { method: "GET", cache: "no-store", headers: { Accept: gzipType } } };
  if (writes.has(cmd) && (typeof args.jsonStr === "string" || ArrayBuffer.isView(args.jsonStr))) {
    return {
      url: route + cmd,
      init: { method: "POST", cache: "no-store", body: args.jsonStr as string | Uint8Array<ArrayBuffer>, headers: { "Content-Type": "text/plain;charset=utf-8" } },
    };
  }
  return null;
}

// The text of a gzip body, decompressed as its pieces arrive.
async function gunzipText(response: Response): Promise<string> {
  if (!response.body) throw new Error("the answer has no body");
  return new Response(response.body.pipeThrough(new DecompressionStream("gzip"))).text();
}

// 200: the text, gzipped when its type says so (only then); 204: null (no document, or a write
// done); otherwise the body is the failure text, which becomes the rejection reason as a plain
// string.
export async function documentAnswer(response: Response): Promise<string | null> {
  if (response.status === 204) return null;
  if (response.ok && response.headers.get("Content-Type") === gzipType) {
    try {
      return await gunzipText(response);
    } catch (error) {
      return Promise.reject(`the document could not be decoded: ${error instanceof Error ? error.message : String(error)}`);
    }
  }
  const text = await response.text();
  if (response.ok) return text;
  return Promise.reject(text);
}
