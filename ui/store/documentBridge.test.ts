import { afterEach, describe, expect, it, vi } from "vitest";
import { readThroughBridge } from "./documentBridge";

type Body = Uint8Array<ArrayBuffer> | string;
const bridged = window as unknown as { tesseraReadDocument?: unknown };

// The web process's bridge answers as it would: on a later turn, with status, text form, body.
function installBridge(status: number, ascii: boolean, body: Body) {
  const read = vi.fn((_cmd: string, done: (status: number, ascii: boolean, body: Body) => void) => {
    setTimeout(() => done(status, ascii, body));
  });
  bridged.tesseraReadDocument = read;
  return read;
}

afterEach(() => {
  delete bridged.tesseraReadDocument;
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
    const read = installBridge(status, ascii, body);
    await expect(readThroughBridge("read_app_data")).resolves.toBe(text);
    expect(read).toHaveBeenCalledWith("read_app_data", expect.any(Function));
  });

  it("parses an ASCII JSON answer to the document written", async () => {
    installBridge(200, true, bytes(asciiDocument));
    expect(JSON.parse((await readThroughBridge("read_secrets_data"))!)).toEqual(JSON.parse(document));
  });

  it.each([
    { what: "the host's failure", status: 500, text: "command read_other not found" },
    { what: "the bridge's own failure", status: 0, text: "the host did not answer: no answer" },
  ])("rejects with the text of $what", async ({ status, text }) => {
    installBridge(status, false, text);
    await expect(readThroughBridge("read_app_data")).rejects.toBe(text);
  });

  it("is not used for writes or other commands, nor when the web process has no bridge", () => {
    const read = installBridge(200, false, "{}");
    expect(readThroughBridge("write_app_data")).toBeNull();
    expect(readThroughBridge("hash_password")).toBeNull();
    expect(read).not.toHaveBeenCalled();
    delete bridged.tesseraReadDocument;
    expect(readThroughBridge("read_app_data")).toBeNull();
  });
});
