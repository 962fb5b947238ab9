import { link } from "./testLinks";
import { prepareBrowsing, searchIsQuick, visibleLinks, type BrowsingState } from "./visibleLinks";
import { buildSearchText, buildSearchTextInSlices, SEARCH_RECORDS_PER_SLICE } from "./searchLinks";
import { sortLinks } from "./sortLinks";
import { browsingIndex } from "./browsingIndex";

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

describe("one record replaced", () => {
  const at = (day: number) => `2026-01-${String(day).padStart(2, "0")}T00:00:00.000Z`;
  const records = Array.from({ length: 40 }, (_, i) => ({
    ...link(`Name ${(i * 7) % 13}`, { position: i % 9, createdAt: at(1 + (i % 5)), lastOpenedAt: i % 3 ? at(1 + (i % 7)) : "", visitCount: i % 4, pinned: i % 11 === 0 }),
    id: `r${i}`,
  }));
  const modes = ["manual", "a-z", "z-a", "recently-added", "recently-opened", "most-opened"];
  const changes: [string, (l: (typeof records)[number]) => (typeof records)[number]][] = [
    ["pinned", (l) => ({ ...l, pinned: true })],
    ["unpinned", (l) => ({ ...l, pinned: false })],
    ["renamed to sort first", (l) => ({ ...l, name: "AAA" })],
    ["renamed to an equal name", (l) => ({ ...l, name: "Name 3" })],
    ["opened", (l) => ({ ...l, visitCount: 99, lastOpenedAt: at(28) })],
    ["moved in the manual order", (l) => ({ ...l, position: 0 })],
    ["replaced by an equal copy", (l) => ({ ...l })],
  ];
  // Every mode's order is kept in the index before the change, so the change moves it along.
  it.each(changes)("every sort order matches a full sort: %s", (_name, change) => {
    for (const at of [0, 11, 20, 39]) {
      for (const mode of modes) visibleLinks(records, { ...base, sortMode: mode });
      const next = records.map((l, i) => (i === at ? change(l) : l));
      for (const mode of modes) {
        const kept = visibleLinks(next, { ...base, sortMode: mode }).map((l) => l.id);
        expect([at, mode, kept]).toEqual([at, mode, sortLinks(next, mode).map((l) => l.id)]);
      }
    }
  });

  // A copy of the array holds the same records: its index is built afresh.
  it.each([
    ["renamed", (l: (typeof records)[number]) => ({ ...l, name: "Quince" }), "quince"],
    ["renamed away from the query", (l: (typeof records)[number]) => ({ ...l, name: "Other" }), "name 5"],
    ["a secret added", (l: (typeof records)[number]) => ({ ...l, extraFields: [{ label: "Key", value: "s3cret", isSensitive: true }] }), "s3cret"],
  ])("searches the kept texts as a fresh index would: %s", (_name, change, query) => {
    for (const at of [0, 5, 39]) {
      for (const searchSensitiveEnabled of [false, true]) visibleLinks(records, { ...base, searchQuery: "name", searchSensitiveEnabled });
      const next = records.map((l, i) => (i === at ? change(l) : l));
      for (const searchSensitiveEnabled of [false, true]) {
        const state = { ...base, searchQuery: query, searchSensitiveEnabled };
        const kept = visibleLinks(next, state).map((l) => l.id);
        expect([at, searchSensitiveEnabled, kept]).toEqual([at, searchSensitiveEnabled, visibleLinks([...next], state).map((l) => l.id)]);
      }
    }
  });

  // The kept scope and counts follow a record that moves in or out of a category, locked or not.
  it("a move between categories is shown and counted as a fresh index would", () => {
    const categories = [
      { id: "c1", isLocked: false },
      { id: "c2", isLocked: true },
    ];
    const placed = records.map((l, i) => ({ ...l, categoryId: i % 2 ? "c2" : "c1" }));
    const scopes = [
      { selectedCategoryId: null, unlockedCategoryIds: new Set<string>() },
      { selectedCategoryId: "c1", unlockedCategoryIds: new Set<string>() },
      { selectedCategoryId: "c2", unlockedCategoryIds: new Set<string>() },
      { selectedCategoryId: "c2", unlockedCategoryIds: new Set(["c2"]) },
    ];
    for (const at of [0, 1, 39]) {
      for (const scope of scopes) {
        const state = { ...base, categories, ...scope };
        visibleLinks(placed, state);
        browsingIndex(placed).categoryCounts();
        const next = placed.map((l, i) => (i === at ? { ...l, categoryId: l.categoryId === "c1" ? "c2" : "c1" } : l));
        const kept = visibleLinks(next, state).map((l) => l.id);
        expect([at, scope, kept]).toEqual([at, scope, visibleLinks([...next], state).map((l) => l.id)]);
        expect(browsingIndex(next).categoryCounts()).toEqual(browsingIndex([...next]).categoryCounts());
      }
    }
  });

  it("a set with more than one record replaced is sorted afresh", () => {
    visibleLinks(records, { ...base, sortMode: "a-z" });
    const next = records.map((l, i) => (i < 2 ? { ...l, name: `Z ${i}` } : l));
    expect(visibleLinks(next, { ...base, sortMode: "a-z" }).map((l) => l.id)).toEqual(sortLinks(next, "a-z").map((l) => l.id));
  });
});

describe("one record added or removed", () => {
  const at = (day: number) => `2026-01-${String(day).padStart(2, "0")}T00:00:00.000Z`;
  const categories = [
    { id: "c1", isLocked: false },
    { id: "c2", isLocked: true },
    { id: "c3", isLocked: false },
  ];
  // The last record is the only one in c3, so removing it empties a category.
  const records = Array.from({ length: 40 }, (_, i) => ({
    ...link(`Name ${(i * 7) % 13}`, {
      position: i % 9,
      createdAt: at(1 + (i % 5)),
      visitCount: i % 4,
      pinned: i % 11 === 0,
      categoryId: i === 39 ? "c3" : i % 2 ? "c2" : "c1",
      extraFields: i % 3 ? [] : [{ label: "Key", value: `s3cret ${i}`, isSensitive: true }],
    }),
    id: `r${i}`,
  }));
  const newLink = (extra: Parameters<typeof link>[1]) => ({ ...link("Name 5", { position: 4, createdAt: at(3), categoryId: "c2", ...extra }), id: "new" });
  const insert = (extra: Parameters<typeof link>[1]) => (rs: typeof records, where: number) => [...rs.slice(0, where), newLink(extra), ...rs.slice(where)];
  const edits: [string, number[], (rs: typeof records, where: number) => typeof records][] = [
    ["removed", [0, 1, 20, 39], (rs, where) => rs.filter((_, i) => i !== where)],
    ["added", [0, 11, 20, 40], insert({})],
    ["added pinned, with a secret, in a new category", [0, 40], insert({ pinned: true, categoryId: "c4", extraFields: [{ label: "Key", value: "s3cret new", isSensitive: true }] })],
  ];
  const modes = ["manual", "a-z", "z-a", "recently-added", "recently-opened", "most-opened"];
  const searches = ["name 5", "s3cret", "key"].flatMap((searchQuery) => [false, true].map((searchSensitiveEnabled) => ({ searchQuery, searchSensitiveEnabled })));
  const scopes = [
    { selectedCategoryId: null, unlockedCategoryIds: new Set<string>() },
    { selectedCategoryId: "c2", unlockedCategoryIds: new Set(["c2"]) },
  ];

  // Everything the index keeps is made for the records before the edit, then asked of the
  // records after it, and compared with a fresh index of a copy of them.
  it.each(edits)("every order, search, scope and count is a fresh index's: %s", (_name, places, edit) => {
    for (const where of places) {
      for (const scope of scopes) {
        const states = [...modes.map((sortMode) => ({ sortMode })), ...searches].map((state) => ({ ...base, categories, ...scope, ...state }));
        for (const state of states) visibleLinks(records, { ...state, searchQuery: state.searchQuery ? "name" : "" });
        browsingIndex(records).categoryCounts();
        const next = edit(records, where);
        const kept = states.map((state) => visibleLinks(next, state).map((l) => l.id));
        const keptIndex = browsingIndex(next);
        const copy = [...next];
        expect([where, scope, kept]).toEqual([where, scope, states.map((state) => visibleLinks(copy, state).map((l) => l.id))]);
        expect(keptIndex.categoryCounts()).toEqual(browsingIndex(copy).categoryCounts());
        for (const kind of ["plain", "sensitive"] as const) expect(keptIndex.searchText(kind)).toEqual(buildSearchText(next, kind));
      }
    }
  });

  // The orders follow each change only when asked for: changes in a row stack up until then.
  it("orders asked for only after several changes in a row are a fresh sort's", () => {
    for (const state of modes.map((sortMode) => ({ ...base, categories, sortMode }))) visibleLinks(records, state);
    const pinned = records.map((l, i) => (i === 3 ? { ...l, pinned: true, name: "AAA" } : l));
    const removed = pinned.filter((_, i) => i !== 10);
    const added = [newLink({ visitCount: 7 }), ...removed];
    for (const step of [pinned, removed, added]) browsingIndex(step);
    const copy = [...added];
    for (const sortMode of modes) {
      const state = { ...base, categories, sortMode, unlockedCategoryIds: new Set(["c2"]), selectedCategoryId: "c2" };
      const kept = visibleLinks(added, state).map((l) => l.id);
      expect([sortMode, kept]).toEqual([sortMode, visibleLinks(copy, state).map((l) => l.id)]);
    }
  });
});

describe("search texts built ahead, a slice at a time", () => {
  const many = (count: number) =>
    Array.from({ length: count }, (_, i) => ({
      ...link(`Name ${i}`, { extraFields: i % 3 ? [] : [{ label: "Token", value: `t${i}`, isSensitive: i % 2 === 0 }] }),
      id: `r${i}`,
    }));

  it.each([0, 1, SEARCH_RECORDS_PER_SLICE, SEARCH_RECORDS_PER_SLICE + 1, 2 * SEARCH_RECORDS_PER_SLICE + 3])(
    "is the text built at once, for %i records",
    async (count) => {
      const records = many(count);
      for (const kind of ["plain", "sensitive"] as const) {
        expect(await buildSearchTextInSlices(records, kind, async () => {}, () => true)).toEqual(buildSearchText(records, kind));
      }
    },
  );

  it("stops once it is no longer wanted", async () => {
    let wanted = true;
    const built = buildSearchTextInSlices(many(3 * SEARCH_RECORDS_PER_SLICE), "plain", async () => {
      wanted = false;
    }, () => wanted);
    expect(await built).toBeNull();
  });

  // A quick search runs in its key's frame: only a scan of texts already built is quick.
  it("a search is quick once the texts it scans are built", async () => {
    const records = many(30);
    const quick = () =>
      [["", false], ["name", false], ["name", true], ["na\u0000", false]].map(([query, sensitive]) => searchIsQuick(records, query as string, sensitive as boolean));
    expect(quick()).toEqual([true, false, false, false]);
    await browsingIndex(records).prepareSearchText("plain", async () => {}, () => true);
    expect(quick()).toEqual([true, true, false, false]);
    visibleLinks(records, { ...base, searchQuery: "t", searchSensitiveEnabled: true });
    expect(quick()).toEqual([true, true, true, false]);
    // A record replaced keeps the texts, only its own part of them changed.
    expect(searchIsQuick(records.map((l, i) => (i === 4 ? { ...l, name: "Other" } : l)), "name", true)).toBe(true);
  });

  it("a search over many records is quick only when it refines a narrow last one", async () => {
    const records = many(30000);
    await browsingIndex(records).prepareSearchText("plain", async () => {}, () => true);
    expect(searchIsQuick(records, "name 29", false)).toBe(false);
    visibleLinks(records, { ...base, searchQuery: "name 29" }); // a few of the records
    expect(searchIsQuick(records, "name 299", false)).toBe(true);
    expect(searchIsQuick(records, "ame 29", false)).toBe(false); // holds no last needle: a new scan
    expect(searchIsQuick(records, "name 299", true)).toBe(false); // the sensitive text is not built
  });

  it("prepared texts answer a search as texts built on demand", async () => {
    const records = many(SEARCH_RECORDS_PER_SLICE + 5);
    await prepareBrowsing(records, "a-z", true, async () => {}, () => true);
    for (const [query, searchSensitiveEnabled] of [["name 1000", false], ["t6", true], ["t6", false]] as const) {
      const state = { ...base, searchQuery: query, searchSensitiveEnabled };
      expect(visibleLinks(records, state).map((l) => l.id)).toEqual(visibleLinks([...records], state).map((l) => l.id));
    }
  });
});
