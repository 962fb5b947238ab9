import { describe, expect, it } from "vitest";
import { normaliseImport } from "./importNormalise";

const NOW = "2026-12-15T12:00:00.000Z";

function normalise(categories: unknown[], links: unknown[], extra: Record<string, unknown> = {}) {
  return normaliseImport({ version: "1.0", exportedAt: NOW, appData: { profile: {}, categories, links }, ...extra }, NOW);
}

describe("import normalisation", () => {
  it("repairs a sparse category and drops its icon", () => {
    const [c] = normalise([{ id: "c1", name: " Work ", icon: "star", isLocked: 1 }], []).categories;
    expect(c).toEqual({ id: "c1", name: " Work ", position: 0, isLocked: true, createdAt: NOW, updatedAt: NOW });
  });

  it("keeps well-formed category values", () => {
    const raw = { id: "c1", name: "Work", position: 7, isLocked: false, createdAt: "a", updatedAt: "b" };
    expect(normalise([{ id: "c0", name: "x" }, raw], []).categories[1]).toEqual(raw);
  });

  it("repairs a sparse link into a full record in workspace key order", () => {
    const [l] = normalise(
      [{ id: "c1", name: "Work" }],
      [{ id: "l1", name: "Docs", url: "https://d.example", categoryId: "c1", faviconLocalPath: "/x.png", customImageLocalPath: "/y.png", pinned: "yes", visitCount: "3", extraFields: "none" }],
    ).links;
    expect(l).toEqual({
      id: "l1",
      categoryId: "c1",
      name: "Docs",
      url: "https://d.example",
      description: "",
      faviconLocalPath: "",
      faviconRemoteUrl: "",
      customImageLocalPath: "",
      position: 0,
      pinned: true,
      visitCount: 0,
      lastOpenedAt: "",
      createdAt: NOW,
      updatedAt: NOW,
      extraFields: [],
    });
    expect(Object.keys(l)[0]).toBe("id");
  });

  it("repairs extra fields, inventing ids from link and field positions", () => {
    const links = [
      { id: "l0", name: "A", url: "https://a", categoryId: "c1" },
      {
        id: "l1",
        name: "B",
        url: "https://b",
        categoryId: "c1",
        extraFields: [{ id: "f1", linkId: "other", label: "Token", isSensitive: 1, value: "v", createdAt: "t" }, { id: "" }, {}],
      },
    ];
    const fields = normalise([{ id: "c1", name: "Work" }], links).links[1].extraFields;
    expect(fields).toEqual([
      { id: "f1", linkId: "l1", label: "Token", isSensitive: true, value: "v", createdAt: "t", updatedAt: NOW },
      { id: "field-1-1", linkId: "l1", label: "", isSensitive: false, value: "", createdAt: NOW, updatedAt: NOW },
      { id: "field-1-2", linkId: "l1", label: "", isSensitive: false, value: "", createdAt: NOW, updatedAt: NOW },
    ]);
  });

  it.each([
    ["a category of the file", [{ id: "c1", name: "Work" }, { id: "c2", name: "General" }], "c1", "c1"],
    ["no category: the file's General, in any letter case", [{ id: "c1", name: "Work" }, { id: "c2", name: "GENERAL" }], "zz", "c2"],
    ["no category and no General: the first category", [{ id: "c1", name: "Work" }, { id: "c2", name: "Home" }], "zz", "c1"],
    ["no category in the file at all: unchanged", [], "zz", "zz"],
  ])("places a link by its categoryId: %s", (_name, categories, categoryId, expected) => {
    const links = [{ id: "l1", name: "A", url: "https://a", categoryId }];
    expect(normalise(categories, links).links[0].categoryId).toBe(expected);
  });

  it("takes the file's sensitive values, or none", () => {
    expect(normalise([], [], { sensitiveFields: { f1: { ciphertext: "c", nonce: "n" } } }).sensitiveFields).toEqual({
      f1: { ciphertext: "c", nonce: "n" },
    });
    expect(normalise([], []).sensitiveFields).toEqual({});
  });

  // Files written by hand or by other tools: each value takes its default or is repaired, and
  // nothing throws. JSON text, so "__proto__" is an own key as a file would give it.
  it.each([
    ["an infinite number", `{"id":"l1","name":"A","url":"u","categoryId":"c","visitCount":1e400,"position":-1e400}`, { visitCount: 0, position: 0 }],
    ["an object where text belongs", `{"id":"l1","name":"A","url":"u","categoryId":"c","description":{"toString":1},"lastOpenedAt":[]}`, { description: "", lastOpenedAt: "" }],
    ["numbers and booleans where text belongs", `{"id":"l1","name":"A","url":"u","categoryId":"c","description":12,"faviconRemoteUrl":true}`, { description: "12", faviconRemoteUrl: "true" }],
    ["lone surrogates", `{"id":"l1","name":"A\\ud800","url":"u","categoryId":"c","description":"x\\udc00y\\ud83d\\ude00"}`, { name: "A\ufffd", description: "x\ufffdy\u{1f600}" }],
  ])("repairs a hostile link value: %s", (_name, text, expected) => {
    expect(normalise([], [JSON.parse(text)]).links[0]).toMatchObject(expected);
  });

  it("keeps sensitive values under any id, well-formed, with only their two members", () => {
    const file = JSON.parse(`{"__proto__":{"ciphertext":"c","nonce":"n","note":"x"},"\\udc00":{"ciphertext":"d","nonce":"m"},"bad":{"ciphertext":1}}`);
    const entries = normalise([], [], { sensitiveFields: file }).sensitiveFields;
    expect(Object.getPrototypeOf(entries)).toBe(Object.prototype);
    expect(Object.entries(entries)).toEqual([
      ["__proto__", { ciphertext: "c", nonce: "n" }],
      ["\ufffd", { ciphertext: "d", nonce: "m" }],
    ]);
  });
});
