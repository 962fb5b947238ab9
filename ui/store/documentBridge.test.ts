import { afterEach, describe, expect, it, vi } from "vitest";
import { throughBridge } from "./documentBridge";

type Body = Uint8Array<ArrayBuffer> | string;
type Done = (status: number, ascii: boolean, body: Body) => void;
const page = window as unknown as { tesseraReadDocument?: unknown; tesseraWriteDocument?: unknown };

// The web process's bridge answers as it would: on a later turn, with status, text form, body.
function installReader(status: number, ascii: boolean, body: Body) {
  const read = vi.fn((_cmd: string, done: Done) => {
    setTimeout(() => done(status, ascii, body));
  });
  page.tesseraReadDocument = read;
  return read;
}

// A writer that gathers the pieces it is given (text, or its UTF-8 bytes) and answers each with
// `answer(piece index)`.
function installWriter(answer: (index: number) => [number, string] = () => [204, ""]) {
  const pieces: { cmd: string; upload: string; piece: string; last: boolean }[] = [];
  page.tesseraWriteDocument = (cmd: string, upload: string, given: Body, last: boolean, done: Done) => {
    const piece = typeof given === "string" ? given : new TextDecoder().decode(given);
    pieces.push({ cmd, upload, piece, last });
    const [status, body] = answer(pieces.length - 1);
    setTimeout(() => done(status, false, body));
  };
  return pieces;
}

// Pieces made one per task after the first, as the page makes a large document's.
async function* made(items: readonly unknown[], madeCount = { n: 0 }) {
  for (const item of items) {
    if (madeCount.n > 0) await new Promise((resolve) => setTimeout(resolve, 5));
    madeCount.n++;
    yield item;
  }
}

afterEach(() => {
  delete page.tesseraReadDocument;
  delete page.tesseraWriteDocument;
});

const document = JSON.stringify({ links: [{ name: "Zoë 🧭 \uFFFD — a\nb\\" }] }, null, 2);
// The same document with every character beyond ASCII a JSON escape, as the host sends it.
const asciiDocument = document.replace(/[\u0080-\uffff]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`);
const bytes = (text: string) => new TextEncoder().encode(text) as Uint8Array<ArrayBuffer>;

describe("reads through the page's bridge", () => {
  it.each([
    { what: "ASCII JSON bytes, kept one byte per character", status: 200, ascii: true, body: bytes(asciiDocument), text: asciiDocument },
    { what: "UTF-8 bytes of a text that could read differently", status: 200, ascii: false, body: bytes(document), text: document },
    { what: "a text that came without a file", status: 200, ascii: false, body: document, text: document },
    { what: "no document", status: 204, ascii: false, body: "", text: null },
  ])("answers $what", async ({ status, ascii, body, text }) => {
    const read = installReader(status, ascii, body);
    await expect(throughBridge("read_app_data", {})).resolves.toBe(text);
    expect(read).toHaveBeenCalledWith("read_app_data", expect.any(Function));
  });

  it("parses an ASCII JSON answer to the document written", async () => {
    installReader(200, true, bytes(asciiDocument));
    expect(JSON.parse((await throughBridge("read_secrets_data", {}))!)).toEqual(JSON.parse(document));
  });

  it.each([
    { what: "the host's failure", status: 500, text: "command read_other not found" },
    { what: "the bridge's own failure", status: 0, text: "the host did not answer: no answer" },
  ])("rejects with the text of $what", async ({ status, text }) => {
    installReader(status, false, text);
    await expect(throughBridge("read_app_data", {})).rejects.toBe(text);
  });
});

describe("writes through the page's bridge", () => {
  it("hands over a whole text as the last piece of its own upload", async () => {
    const pieces = installWriter();
    await expect(throughBridge("write_secrets_data", { jsonStr: document })).resolves.toBeNull();
    expect(pieces).toEqual([{ cmd: "write_secrets_data", upload: expect.any(String), piece: document, last: true }]);
  });

  it("hands over pieces in order, one upload, only the final one last, and answers with the host's answer", async () => {
    const pieces = installWriter((index) => (index === 2 ? [500, "the disk is full"] : [204, ""]));
    await expect(throughBridge("write_app_data", { jsonStr: made(["{", '"a": 1', "}"]) })).rejects.toBe("the disk is full");
    expect(pieces.map(({ piece, last }) => [piece, last])).toEqual([
      ["{", false],
      ['"a": 1', false],
      ["}", true],
    ]);
    expect(new Set(pieces.map(({ upload, cmd }) => `${cmd} ${upload}`)).size).toBe(1);
  });

  it("stops making and handing over pieces at the first failure, and refuses pieces that are not text", async () => {
    const pieces = installWriter((index) => (index === 0 ? [0, "the document could not be handed to the host: no room"] : [204, ""]));
    const madeCount = { n: 0 };
    const many = Array.from({ length: 20 }, (_, i) => `piece ${i}`);
    await expect(throughBridge("write_app_data", { jsonStr: made(many, madeCount) })).rejects.toBe(
      "the document could not be handed to the host: no room",
    );
    expect(pieces.map(({ piece }) => piece)).toEqual(["piece 0"]);
    expect(madeCount.n).toBeLessThan(many.length);
    installWriter();
    await expect(throughBridge("write_app_data", { jsonStr: made(["a", 1]) })).rejects.toThrow(
      "a piece of the document is not text; nothing was written",
    );
  });

  it("leaves other commands, bytes and a page without the bridge to the other carriages", () => {
    const read = installReader(200, false, "{}");
    const pieces = installWriter();
    expect(throughBridge("hash_password", { password: "x" })).toBeNull();
    expect(throughBridge("write_app_data", { jsonStr: bytes(document) })).toBeNull();
    expect(read).not.toHaveBeenCalled();
    expect(pieces).toEqual([]);
    delete page.tesseraReadDocument;
    delete page.tesseraWriteDocument;
    expect(throughBridge("read_app_data", {})).toBeNull();
    expect(throughBridge("write_app_data", { jsonStr: document })).toBeNull();
  });
});
