import { link } from "./testLinks";
import { visibleLinks, type BrowsingState } from "./visibleLinks";

const base: BrowsingState = {
  categories: [{ id: "c1", isLocked: false }],
  selectedCategoryId: null,
  unlockedCategoryIds: new Set(),
  searchQuery: "",
  searchSensitiveEnabled: false,
  sortMode: "a-z",
};

// Neighbouring records and fields touch in the kept search text: a match must never span them.
const links = [
  link("Ab", { url: "cd", description: "xy" }),
  link("Cd", { url: "ef", extraFields: [{ label: "Pin", value: "zz9", isSensitive: true }] }),
  link("İstanbul", { url: "tr" }),
  link("Zed", { url: "ab", pinned: true }),
];

describe("keystrokes on kept search texts", () => {
  // One list, typed in order on the same records: each step may refine the step before it.
  const steps: [string, Partial<BrowsingState>, string[]][] = [
    ["a", {}, ["Zed", "Ab", "İstanbul"]],
    ["ab", {}, ["Zed", "Ab"]],
    ["abc", {}, []], // "ab" ends one field, "cd" begins the next
    ["b", {}, ["Zed", "Ab", "İstanbul"]], // not a refinement: the whole set again
    ["xyc", {}, []], // the end of one record and the start of the next
    ["İST", {}, ["İstanbul"]], // "İ" lower-cases to two characters, in the query as in the name
    ["zz", {}, []],
    ["zz", { searchSensitiveEnabled: true }, ["Cd"]],
    ["zz9", { searchSensitiveEnabled: true }, ["Cd"]],
    ["zz9", {}, []],
    ["\u0000", {}, []],
    ["d\u0000", {}, []],
    ["d", { sortMode: "z-a" }, ["Zed", "Cd", "Ab"]],
  ];
  it("each step shows exactly the records that hold the text, in the sort's order", () => {
    for (const [query, state, expected] of steps) {
      const names = visibleLinks(links, { ...base, ...state, searchQuery: query }).map((l) => l.name);
      expect([query, names]).toEqual([query, expected]);
    }
  });

  it("a changed set of records is searched afresh, not through the last one's texts", () => {
    expect(visibleLinks(links, { ...base, searchQuery: "ef" }).map((l) => l.name)).toEqual(["Cd"]);
    const changed = links.map((l) => (l.name === "Cd" ? { ...l, url: "gh" } : l));
    expect(visibleLinks(changed, { ...base, searchQuery: "ef" })).toEqual([]);
    expect(visibleLinks(links, { ...base, searchQuery: "ef" }).map((l) => l.name)).toEqual(["Cd"]);
  });

  it("a changed scope on the same records is applied afresh", () => {
    const categories = [{ id: "c1", isLocked: true }];
    const closed = { ...base, categories, selectedCategoryId: "c1" };
    expect(visibleLinks(links, closed)).toEqual([]);
    const opened = visibleLinks(links, { ...closed, unlockedCategoryIds: new Set(["c1"]) });
    expect(opened.map((l) => l.name)).toEqual(["Zed", "Ab", "Cd", "İstanbul"]);
  });
});
