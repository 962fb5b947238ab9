import { describe, expect, it } from "vitest";
import { documentAnswer, documentRequests, sendDocumentRequests, type DocumentRequest } from "./documentCarriage";

const zstdType = { "Content-Type": "application/zstd" };
const plainType = { "Content-Type": "text/plain; charset=utf-8" };
// Every kind of character a document may hold: multi-byte, non-BMP (a surrogate pair in the
// page), U+FFFD itself, an escaped newline.
const document = JSON.stringify({ links: [{ name: "Zoë 🧭 \uFFFD — a\nb\\" }] }, null, 2);

async function* made<T>(items: readonly T[]) {
  for (const item of items) yield item;
}

async function collect<T>(items: Iterable<T> | AsyncIterable<T>): Promise<T[]> {
  const all: T[] = [];
  for await (const item of items) all.push(item);
  return all;
}

// A Zstandard frame of `text` that states its size and holds it in raw blocks (RFC 8878): a
// frame any decoder must take, made without a compressor (the host's compressed frames are
// decoded by this page in the end-to-end tests).
function zstdFrame(text: string): Uint8Array<ArrayBuffer> {
  const content = new TextEncoder().encode(text);
  const blockSize = 1 << 17;
  const blocks = Math.max(1, Math.ceil(content.length / blockSize));
  const frame = new Uint8Array(9 + 3 * blocks + content.length);
  frame.set([0x28, 0xb5, 0x2f, 0xfd, 0xa0]);
  new DataView(frame.buffer).setUint32(5, content.length, true);
  let at = 9;
  for (let start = 0; start === 0 || start < content.length; start += blockSize) {
    const end = Math.min(start + blockSize, content.length);
    const header = ((end - start) << 3) | (end === content.length ? 1 : 0);
    frame.set([header & 0xff, (header >>> 8) & 0xff, header >>> 16], at);
    frame.set(content.subarray(start, end), at + 3);
    at += 3 + end - start;
  }
  return frame;
}

// A document as its UTF-8 bytes.
const bytes = new TextEncoder().encode('{"a":"Zoë"}');

describe("documentRequests", () => {
  it.each([
    ["read_app_data", {}, "/~host/read_app_data", "GET", undefined],
    ["read_secrets_data", {}, "/~host/read_secrets_data", "GET", undefined],
    ["write_app_data", { jsonStr: '{"a":"Zoë"}' }, "/~host/write_app_data", "POST", '{"a":"Zoë"}'],
    ["write_secrets_data", { jsonStr: "" }, "/~host/write_secrets_data", "POST", ""],
    ["write_app_data", { jsonStr: bytes }, "/~host/write_app_data", "POST", bytes],
  ])("%s travels as a fetch", (cmd, args, url, method, body) => {
    const requests = [...(documentRequests(cmd, args) as Iterable<DocumentRequest>)];
    expect(requests).toHaveLength(1);
    const request = requests[0];
    expect(request?.url).toBe(url);
    expect(request?.init.method).toBe(method);
    expect(request?.init.body).toBe(body);
    expect(request?.init.cache).toBe("no-store");
    // Reads ask for the Zstandard form by its exact type, of ASCII JSON text; writes send plain text.
    const headers = new Headers(request?.init.headers);
    expect(headers.get("Accept")).toBe(method === "GET" ? "application/zstd" : null);
    expect(headers.get("Tessera-Text")).toBe(method === "GET" ? "ascii-json" : null);
    expect(new Headers(request?.init.headers).get("Tessera-Piece")).toBeNull();
  });

  it("a document in pieces travels a piece per request, each naming its upload and place", async () => {
    const pieces = ["{", '"a":', '"Zoë"}'];
    const requests = await collect(documentRequests("write_app_data", { jsonStr: made(pieces) })!);
    expect(requests.map((r) => r.init.body)).toEqual(pieces);
    const named = requests.map((r) => new Headers(r.init.headers).get("Tessera-Piece")!.split(" "));
    const upload = named[0][0];
    expect(upload).toMatch(/^[a-z0-9-]{1,64}$/);
    expect(named).toEqual([[upload, "0"], [upload, "1"], [upload, "2", "last"]]);
    expect(requests.every((r) => r.url === "/~host/write_app_data" && r.init.method === "POST")).toBe(true);
    // Every write is an upload of its own; a single piece is the first and the last.
    const again = await collect(documentRequests("write_app_data", { jsonStr: made(pieces.slice(0, 1)) })!);
    const [otherUpload, ...place] = new Headers(again[0].init.headers).get("Tessera-Piece")!.split(" ");
    expect(otherUpload).not.toBe(upload);
    expect(place).toEqual(["0", "last"]);
  });

  it.each([
    ["no pieces", [], "the document has no pieces; nothing was written"],
    ["a piece that is not text", ["text", bytes], "a piece of the document is not text; nothing was written"],
  ])("pieces that cannot be sent (%s) fail before the last piece leaves", async (_, pieces, message) => {
    const sent: string[] = [];
    const requests = documentRequests("write_app_data", { jsonStr: made(pieces) })!;
    const send = async (_url: RequestInfo | URL, init?: RequestInit) => {
      sent.push(new Headers(init?.headers).get("Tessera-Piece")!);
      return new Response(null, { status: 204 });
    };
    await expect(sendDocumentRequests(requests, send as typeof fetch)).rejects.toThrow(message);
    expect(sent.some((piece) => piece.endsWith(" last"))).toBe(false);
  });

  it.each([
    ["generate_uuid", {}],
    ["reset_all_data", {}],
    ["save_file_bytes", { path: "/x", base64Data: "" }],
    // Left to the host's argument check, so its failure text stays the same.
    ["write_app_data", {}],
    ["write_app_data", { jsonStr: 5 }],
    ["write_secrets_data", { jsonStr: null }],
    ["write_app_data", { jsonStr: [bytes] }],
    ["write_app_data", { jsonStr: {} }],
  ])("%s %j keeps the message channel", (cmd, args) => {
    expect(documentRequests(cmd, args)).toBeNull();
  });
});

describe("sendDocumentRequests", () => {
  const requests: DocumentRequest[] = ["0", "1", "2"].map((n) => ({ url: `/~host/write_app_data#${n}`, init: {} }));

  it("sends each request once the one before is answered, and answers the last one's answer", async () => {
    const sent: string[] = [];
    let open = 0;
    const send = async (url: RequestInfo | URL) => {
      open += 1;
      expect(open).toBe(1);
      sent.push(String(url));
      await new Promise((resolve) => setTimeout(resolve, 1));
      open -= 1;
      return new Response(null, { status: 204 });
    };
    await expect(sendDocumentRequests(requests, send as typeof fetch)).resolves.toBeNull();
    expect(sent).toEqual(requests.map((r) => r.url));
  });

  it("makes the next request while the one before travels", async () => {
    const events: string[] = [];
    async function* making() {
      for (const request of requests) {
        events.push(`made ${request.url.slice(-1)}`);
        yield request;
      }
    }
    const send = async (url: RequestInfo | URL) => {
      events.push(`sent ${String(url).slice(-1)}`);
      await new Promise((resolve) => setTimeout(resolve, 1));
      events.push(`answered ${String(url).slice(-1)}`);
      return new Response(null, { status: 204 });
    };
    await sendDocumentRequests(making(), send as typeof fetch);
    expect(events).toEqual(["made 0", "sent 0", "made 1", "answered 0", "sent 1", "made 2", "answered 1", "sent 2", "answered 2"]);
  });

  it("stops at the first failure, with its text, and stops the making", async () => {
    const sent: string[] = [];
    let madeCount = 0;
    async function* making() {
      for (const request of requests) {
        madeCount += 1;
        yield request;
      }
    }
    const send = async (url: RequestInfo | URL) => {
      sent.push(String(url));
      return sent.length === 1 ? new Response("request refused: a piece of the document is missing", { status: 500 }) : new Response(null, { status: 204 });
    };
    await expect(sendDocumentRequests(making(), send as typeof fetch)).rejects.toBe("request refused: a piece of the document is missing");
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(sent).toHaveLength(1);
    expect(madeCount).toBe(2);
  });
});

describe("sendDocumentRequests to a sender that queues", () => {
  const requests: DocumentRequest[] = ["0", "1", "2", "3"].map((n) => ({ url: `/~host/write_app_data#${n}`, init: {} }));
  async function* making(made: string[]) {
    for (const request of requests) {
      made.push(request.url.slice(-1));
      yield request;
    }
  }

  it("hands the next request over ahead of the answer before it, never more than one ahead", async () => {
    const events: string[] = [];
    const answers: (() => void)[] = [];
    const send = (url: string) => {
      events.push(`handed ${url.slice(-1)}`);
      return new Promise<Response>((resolve) => answers.push(() => (events.push(`answered ${url.slice(-1)}`), resolve(new Response(null, { status: 204 })))));
    };
    const done = sendDocumentRequests(making([]), send, { ahead: true });
    for (let i = 0; i < requests.length; i++) {
      await new Promise((resolve) => setTimeout(resolve, 1));
      answers.shift()!();
    }
    await expect(done).resolves.toBeNull();
    expect(events).toEqual(["handed 0", "handed 1", "answered 0", "handed 2", "answered 1", "handed 3", "answered 2", "answered 3"]);
  });

  it("ends at the first failure, with its text, and stops the making", async () => {
    const made: string[] = [];
    const send = async (url: string) =>
      url.endsWith("0") ? new Response("request refused: a piece of the document is missing", { status: 500 }) : new Response(null, { status: 204 });
    await expect(sendDocumentRequests(making(made), send, { ahead: true })).rejects.toBe("request refused: a piece of the document is missing");
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect(made).toEqual(["0", "1", "2"]);
  });
});

describe("documentAnswer", () => {
  it.each([
    [200, "{\n  \"links\": []\n}", "{\n  \"links\": []\n}"],
    [200, "", ""],
    [204, null, null],
  ])("status %i answers %j", async (status, body, expected) => {
    await expect(documentAnswer(new Response(body, { status }))).resolves.toBe(expected);
  });

  it.each([
    ["a document", document],
    ["an empty text", ""],
    ["a large document", document.repeat(20000)],
  ])("a Zstandard answer of %s is its text, character for character", async (_, text) => {
    const answer = new Response(zstdFrame(text), { status: 200, headers: zstdType });
    const decoded = await documentAnswer(answer);
    expect(decoded?.length).toBe(text.length);
    expect(decoded === text).toBe(true);
  });

  it("an answer of ASCII JSON text is taken as it is and reads as the document", async () => {
    // As the host escapes it: every UTF-16 unit beyond ASCII, a surrogate pair as two escapes.
    const ascii = document.replace(/[^\x00-\x7f]/g, (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, "0")}`);
    const headers = { ...zstdType, "Tessera-Text": "ascii-json" };
    const decoded = await documentAnswer(new Response(zstdFrame(ascii), { status: 200, headers }));
    expect(decoded === ascii).toBe(true);
    expect(JSON.parse(decoded!)).toEqual(JSON.parse(document));
    // Without the host's word the same bytes are UTF-8, as ever.
    const utf8 = await documentAnswer(new Response(zstdFrame(document), { status: 200, headers: zstdType }));
    expect(utf8 === document).toBe(true);
  });

  it("the form is the content type's word, never guessed from the bytes", async () => {
    // Plain text that happens to be a Zstandard frame stays those bytes' text.
    const bytes = zstdFrame("x");
    const plain = await documentAnswer(new Response(bytes, { status: 200, headers: plainType }));
    expect(plain).toBe(new TextDecoder().decode(bytes));
  });

  it.each([
    [500, plainType],
    // A failure is plain text even if a type claimed otherwise.
    [500, zstdType],
  ])("a failure (%i, %j) rejects with the host's failure text as a plain string", async (status, headers) => {
    const text = "Failed to write app data: invalid JSON: [json.exception.parse_error.101] … 'Zoë' 🧭";
    await expect(documentAnswer(new Response(text, { status, headers }))).rejects.toBe(text);
  });

  it("204 is null whatever the type", async () => {
    await expect(documentAnswer(new Response(null, { status: 204, headers: zstdType }))).resolves.toBeNull();
  });

  it.each([
    ["truncated", zstdFrame(document).subarray(0, 30)],
    ["not zstd", new TextEncoder().encode(document)],
    ["empty", new Uint8Array(0)],
  ])("a Zstandard answer that does not decode (%s) rejects with a plain string saying so", async (_, bytes) => {
    const reason = await documentAnswer(new Response(bytes, { status: 200, headers: zstdType })).catch((r) => r);
    expect(typeof reason).toBe("string");
    expect(reason).toMatch(/^the document could not be decoded: /);
  });
});
