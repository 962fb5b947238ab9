import { documentTextPieces, documentText, parseDocumentText, RECORDS_PER_SLICE } from "./documentText";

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

// The sliced form's text, or documentText's where the document is written at once.
async function textInSlices(document: unknown, nextTask: () => Promise<void> = async () => {}): Promise<string> {
  const pieces = documentTextPieces(document, nextTask);
  if (pieces === null) return documentText(document);
  let joined = "";
  for await (const piece of pieces) joined += piece;
  return joined;
}

describe("documentTextPieces", () => {
  const link = (i: number) => ({
    id: `l${i}`,
    name: i % 997 === 0 ? `lone \ud800 ${i}` : `Link ${i} — “quoted” \\ and \n`,
    extraFields: [{ label: "a", value: [i, null, { deep: true }] }],
    maybe: i % 5 === 0 ? undefined : i,
  });
  const many = (count: number) => Array.from({ length: count }, (_, i) => link(i));

  it.each([
    ["no long array", { profile: { name: "A" }, links: many(3) }],
    ["one long array among other members", { profile: { name: "A" }, links: many(2 * RECORDS_PER_SLICE + 7), settings: { theme: "dark" } }],
    ["two long arrays", { links: many(RECORDS_PER_SLICE + 1), categories: many(RECORDS_PER_SLICE + 2) }],
    ["holes and values JSON cannot hold", { links: [...many(RECORDS_PER_SLICE), undefined, () => 1, Symbol("s")] }],
    ["a slice that starts with a lone surrogate", { links: [...many(RECORDS_PER_SLICE), { name: "\\\ud800" }, ...many(2)] }],
    ["a member whose text names the slot form", { links: many(RECORDS_PER_SLICE + 1), note: "tessera-slot-x-0" }],
    ["a long member with a name JSON escapes", { "links\"\ud800": many(RECORDS_PER_SLICE + 1), links: many(RECORDS_PER_SLICE + 1) }],
  ])("writes exactly what documentText writes: %s", async (_name, document) => {
    expect(await textInSlices(document)).toBe(documentText(document));
  });

  it("writes the document as it was at the call, each slice after the first once paced", async () => {
    const links = many(3 * RECORDS_PER_SLICE);
    const document = { links };
    const expected = documentText(document);
    let tasks = 0;
    const pieces = documentTextPieces(document, async () => {
      tasks++;
    })!;
    // The store replaces the array on change; the call still holds the old one.
    (document as { links: unknown[] }).links = [];
    let written = "";
    const tasksAtPiece: number[] = [];
    for await (const piece of pieces) {
      written += piece;
      tasksAtPiece.push(tasks);
    }
    expect(written).toBe(expected);
    // The text before the array, its three slices, its end, the text after it.
    expect(tasksAtPiece).toEqual([0, 0, 1, 2, 2, 2]);
  });
});
