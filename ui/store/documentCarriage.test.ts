import { gzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { documentAnswer, documentRequest } from "./documentCarriage";

const gzipType = { "Content-Type": "application/gzip" };
const plainType = { "Content-Type": "text/plain; charset=utf-8" };
// Every kind of character a document may hold: multi-byte, non-BMP (a surrogate pair in the
// page), U+FFFD itself, an escaped newline.
const document = JSON.stringify({ links: [{ name: "Zoë 🧭 \uFFFD — a\nb\\" }] }, null, 2);

// A large document written in pieces: its UTF-8 bytes.
const pieces = new TextEncoder().encode('{"a":"Zoë"}');

describe("documentRequest", () => {
  it.each([
    ["read_app_data", {}, "/~host/read_app_data", "GET", undefined],
    ["read_secrets_data", {}, "/~host/read_secrets_data", "GET", undefined],
    ["write_app_data", { jsonStr: '{"a":"Zoë"}' }, "/~host/write_app_data", "POST", '{"a":"Zoë"}'],
    ["write_secrets_data", { jsonStr: "" }, "/~host/write_secrets_data", "POST", ""],
    ["write_app_data", { jsonStr: pieces }, "/~host/write_app_data", "POST", pieces],
  ])("%s travels as a fetch", (cmd, args, url, method, body) => {
    const request = documentRequest(cmd, args);
    expect(request?.url).toBe(url);
    expect(request?.init.method).toBe(method);
    expect(request?.init.body).toBe(body);
    expect(request?.init.cache).toBe("no-store");
    // Reads ask for the gzip form by its exact type; writes send plain text.
    const accept = new Headers(request?.init.headers).get("Accept");
    expect(accept).toBe(method === "GET" ? "application/gzip" : null);
  });

  it.each([
    ["generate_uuid", {}],
    ["reset_all_data", {}],
    ["save_file_bytes", { path: "/x", base64Data: "" }],
    // Left to the host's argument check, so its failure text stays the same.
    ["write_app_data", {}],
    ["write_app_data", { jsonStr: 5 }],
    ["write_secrets_data", { jsonStr: null }],
  ])("%s %j keeps the message channel", (cmd, args) => {
    expect(documentRequest(cmd, args)).toBeNull();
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
  ])("a gzip answer of %s is its text, character for character", async (_, text) => {
    const answer = new Response(gzipSync(Buffer.from(text, "utf8")), { status: 200, headers: gzipType });
    const decoded = await documentAnswer(answer);
    expect(decoded?.length).toBe(text.length);
    expect(decoded === text).toBe(true);
  });

  it("the form is the content type's word, never guessed from the bytes", async () => {
    // Plain text that happens to be gzip bytes stays those bytes' text.
    const bytes = gzipSync(Buffer.from("x"));
    const plain = await documentAnswer(new Response(bytes, { status: 200, headers: plainType }));
    expect(plain).toBe(new TextDecoder().decode(bytes));
  });

  it.each([
    [500, plainType],
    // A failure is plain text even if a type claimed otherwise.
    [500, gzipType],
  ])("a failure (%i, %j) rejects with the host's failure text as a plain string", async (status, headers) => {
    const text = "Failed to write app data: invalid JSON: [json.exception.parse_error.101] … 'Zoë' 🧭";
    await expect(documentAnswer(new Response(text, { status, headers }))).rejects.toBe(text);
  });

  it("204 is null whatever the type", async () => {
    await expect(documentAnswer(new Response(null, { status: 204, headers: gzipType }))).resolves.toBeNull();
  });

  it.each([
    ["truncated", gzipSync(Buffer.from(document)).subarray(0, 30)],
    ["not gzip", Buffer.from(document)],
    ["empty", new Uint8Array(0)],
  ])("a gzip answer that does not decode (%s) rejects with a plain string saying so", async (_, bytes) => {
    const reason = await documentAnswer(new Response(bytes, { status: 200, headers: gzipType })).catch((r) => r);
    expect(typeof reason).toBe("string");
    expect(reason).toMatch(/^the document could not be decoded: /);
  });
});
