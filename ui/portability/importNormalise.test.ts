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
});
