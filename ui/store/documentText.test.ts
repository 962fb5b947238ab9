import { documentText, parseDocumentText } from "./documentText";

// What the host checks: the text must be UTF-8 (no lone surrogate, escaped or not) and JSON.
function hostAccepts(text: string): boolean {
  if (/\\ud[89a-f][0-9a-f]{2}/i.test(text.replace(/\\\\/g, ""))) return false;
  if (/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/.test(text)) return false;
  JSON.parse(text);
  return true;
}

describe("documentText", () => {
  it.each([
    ["a lone high surrogate", { name: "a\ud800b" }, { name: "a\ufffdb" }],
    ["a lone low surrogate at the end", { name: "ab\udc00" }, { name: "ab\ufffd" }],
    ["a reversed pair", { name: "\udc00\ud800" }, { name: "\ufffd\ufffd" }],
    ["an object key", { ["k\udbff"]: 1 }, { "k\ufffd": 1 }],
    ["a pair, kept", { name: "\ud83d\ude00" }, { name: "\ud83d\ude00" }],
    ["an escaped backslash before u-d-8-0-0, kept", { name: "\\ud800" }, { name: "\\ud800" }],
    ["a backslash run then a lone surrogate", { name: "\\\ud800" }, { name: "\\\ufffd" }],
  ])("writes text the host accepts: %s", (_name, document, expected) => {
    const text = documentText(document);
    expect(hostAccepts(text)).toBe(true);
    expect(JSON.parse(text)).toEqual(expected);
  });

  it("keeps the two-space layout", () => {
    expect(documentText({ a: [1] })).toBe('{\n  "a": [\n    1\n  ]\n}');
  });
});

describe("parseDocumentText", () => {
  it.each([
    ["one leading byte-order mark", '\ufeff{"a":1}', { a: 1 }],
    ["two byte-order marks (not JSON to the host either)", '\ufeff\ufeff{"a":1}', null],
    ["no document", "", null],
    ["not JSON", "{", null],
  ])("%s", (_name, text, expected) => {
    expect(parseDocumentText(text)).toEqual(expected);
  });
});
