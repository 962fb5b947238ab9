import { link } from "./testLinks";
import { visibleLinks, visibleList, type BrowsingState } from "./visibleLinks";

const categories = [
  { id: "public", isLocked: false },
  { id: "vault", isLocked: true },
  { id: "safe", isLocked: true },
];
const links = [
  link("Alpha", { categoryId: "public" }),
  link("Bank", { categoryId: "vault" }),
  link("Crypto", { categoryId: "safe" }),
  link("Orphan", { categoryId: "gone" }),
];
const base: BrowsingState = {
  categories,
  selectedCategoryId: null,
  unlockedCategoryIds: new Set(),
  searchQuery: "",
  searchSensitiveEnabled: false,
  sortMode: "manual",
};
const names = (state: Partial<BrowsingState>, input = links) =>
  visibleLinks(input, { ...base, ...state }).map((l) => l.name);

describe("visible links and locks", () => {
  it.each<[string, Partial<BrowsingState>, string[]]>([
    ["All Links hides locked categories, keeps links of missing ones", {}, ["Alpha", "Orphan"]],
    ["All Links hides an open locked category too", { unlockedCategoryIds: new Set(["vault"]) }, ["Alpha", "Orphan"]],
    ["a closed selected category shows nothing", { selectedCategoryId: "vault" }, []],
    ["an open selected category shows its links", { selectedCategoryId: "vault", unlockedCategoryIds: new Set(["vault"]) }, ["Bank"]],
    ["a public selected category", { selectedCategoryId: "public" }, ["Alpha"]],
    ["search across the workspace never finds locked links", { searchQuery: "a", unlockedCategoryIds: new Set(["vault", "safe"]) }, ["Alpha", "Orphan"]],
    ["search inside the open category finds them", { searchQuery: "ban", selectedCategoryId: "vault", unlockedCategoryIds: new Set(["vault"]) }, ["Bank"]],
  ])("%s", (_, state, expected) => {
    expect(names(state)).toEqual(expected);
  });
});

describe("search", () => {
  const searchable = [
    link("GitHub", { categoryId: "public", url: "https://github.com", description: "Code hosting" }),
    link("Mail", {
      categoryId: "public",
      extraFields: [
        { label: "Login", value: "me@MAIL.example", isSensitive: false },
        { label: "Password", value: "imported-plain", isSensitive: true },
        { label: "Token", value: "", isSensitive: true },
      ],
    }),
    link("Rust Book", { categoryId: "public", description: "the book" }),
  ];
  it.each<[string, Partial<BrowsingState>, string[]]>([
    ["name, any case", { searchQuery: "GITHUB" }, ["GitHub"]],
    ["stored address", { searchQuery: "github.com" }, ["GitHub"]],
    ["description", { searchQuery: "hosting" }, ["GitHub"]],
    ["extra-field label", { searchQuery: "login" }, ["Mail"]],
    ["plain extra-field value", { searchQuery: "mail.example" }, ["Mail"]],
    ["sensitive label still matches", { searchQuery: "token" }, ["Mail"]],
    ["sensitive value not searched by default", { searchQuery: "imported-plain" }, []],
    ["sensitive value searched when enabled", { searchQuery: "imported-plain", searchSensitiveEnabled: true }, ["Mail"]],
    ["a blank-only search shows everything", { searchQuery: "   " }, ["GitHub", "Mail", "Rust Book"]],
    ["the needle is not trimmed: a leading blank needs a blank before the text", { searchQuery: " book" }, ["Rust Book"]],
    ["a leading blank does not match a name that merely begins with the text", { searchQuery: " git" }, []],
  ])("%s", (_, state, expected) => {
    expect(names(state, searchable)).toEqual(expected);
  });

  it("counts a link once when its plain and its sensitive texts both match", () => {
    const both = [...searchable, link("Plain import", { categoryId: "public", extraFields: [{ label: "Key", value: "import-9", isSensitive: true }] })];
    const list = visibleList(both, { ...base, searchQuery: "import", searchSensitiveEnabled: true });
    expect(list.total).toBe(2);
    expect(list.page(0, 10).map((l) => l.name)).toEqual(["Mail", "Plain import"]);
  });
});

describe("pages of the visible links", () => {
  // Sorted A–Z with one pin, searched, and a locked category left out: the ranks skip records.
  const many = Array.from({ length: 12 }, (_, i) =>
    link(`Name ${String.fromCharCode(76 - i)}`, { categoryId: i % 4 === 3 ? "vault" : "public", pinned: i === 5, description: i % 2 ? "odd" : "" }),
  );
  const state = { ...base, sortMode: "a-z", searchQuery: "odd" };
  const all = visibleLinks(many, state).map((l) => l.name);

  it.each([
    [0, 2],
    [1, 4],
    [3, 100],
    [all.length, all.length + 2],
  ])("the window from rank %i to %i is that part of the whole list", (start, end) => {
    const list = visibleList(many, state);
    expect(list.total).toBe(all.length);
    expect(list.page(start, end).map((l) => l.name)).toEqual(all.slice(start, end));
  });
});
