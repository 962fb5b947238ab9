import { describe, expect, it } from "vitest";
import { documentAnswer, documentRequest } from "./documentCarriage";

describe("documentRequest", () => {
  it.each([
    ["read_app_data", {}, "/~host/read_app_data", "GET", undefined],
    ["read_secrets_data", {}, "/~host/read_secrets_data", "GET", undefined],
    ["write_app_data", { jsonStr: '{"a":"Zoë"}' }, "/~host/write_app_data", "POST", '{"a":"Zoë"}'],
    ["write_secrets_data", { jsonStr: "" }, "/~host/write_secrets_data", "POST", ""],
  ])("%s travels as a fetch", (cmd, args, url, method, body) => {
    const request = documentRequest(cmd, args);
    expect(request?.url).toBe(url);
    expect(request?.init.method).toBe(method);
    expect(request?.init.body).toBe(body);
    expect(request?.init.cache).toBe("no-store");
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

  it("a failure rejects with the host's failure text as a plain string", async () => {
    const text = "Failed to write app data: invalid JSON: [json.exception.parse_error.101] … 'Zoë'";
    await expect(documentAnswer(new Response(text, { status: 500 }))).rejects.toBe(text);
  });
});
