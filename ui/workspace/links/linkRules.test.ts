import { defaultCategoryFor, nextLinkPosition, offeredCategories, validateLinkDraft } from "./linkRules";

describe("nextLinkPosition", () => {
  const links = [0, 5, 2].map((position) => ({ categoryId: "a", position })).concat({ categoryId: "b", position: 40 });
  it.each([
    ["a", 6],
    ["b", 41],
    ["empty", 0],
  ])("category %s → %i", (category, expected) => {
    expect(nextLinkPosition(links, category)).toBe(expected);
  });
});

describe("offered categories", () => {
  const categories = [
    { id: "closed", position: 0, isLocked: true },
    { id: "public", position: 2, isLocked: false },
    { id: "open", position: 1, isLocked: true },
  ];
  it.each<[string, string | undefined, string[]]>([
    ["adding", undefined, ["open", "public"]],
    ["editing a link of the closed category", "closed", ["closed", "open", "public"]],
  ])("%s", (_, own, expected) => {
    expect(offeredCategories(categories, new Set(["open"]), own).map((c) => c.id)).toEqual(expected);
  });

  it.each([
    ["public", "public"],
    ["closed", "open"], // not offered: the first offered one
    [null, "open"],
  ])("default for selection %s is %s", (selected, expected) => {
    expect(defaultCategoryFor(offeredCategories(categories, new Set(["open"])), selected)).toBe(expected);
  });
});

describe("validateLinkDraft", () => {
  const offered = [{ id: "c" }];
  it.each([
    [{ name: "", url: "", categoryId: "" }, offered, { name: "Name is required", url: "URL is required", category: "Select a category" }],
    [{ name: "  ", url: "   ", categoryId: "c" }, offered, { name: "Name is required", url: "URL is required" }],
    [{ name: "x", url: "exa mple.com", categoryId: "c" }, offered, { url: "Invalid URL. Example: example.com or https://example.com" }],
    [{ name: "x", url: "docs.example/guide", categoryId: "c" }, offered, {}],
    [{ name: "x", url: "ftp://files.example", categoryId: "c" }, offered, {}],
    [{ name: "x", url: "a.example", categoryId: "" }, [], { category: "Unlock a category or create a public category first" }],
  ])("%j", (draft, categories, expected) => {
    expect(validateLinkDraft(draft, categories)).toEqual(expected);
  });
});
