import { SORT_MODES, sortLinks, sortOrder, sortOrderInSlices } from "./sortLinks";
import { link } from "./testLinks";

const at = (day: number) => `2026-01-${String(day).padStart(2, "0")}T00:00:00.000Z`;

describe("sortLinks", () => {
  const links = [
    link("banana", { position: 2, createdAt: at(3), lastOpenedAt: at(5), visitCount: 4 }),
    link("Apple", { position: 1, createdAt: at(1), lastOpenedAt: "", visitCount: 0 }),
    link("cherry", { position: 1, createdAt: at(2), lastOpenedAt: at(9), visitCount: 4, pinned: true }),
    link("apple", { position: 0, createdAt: at(3), lastOpenedAt: "", visitCount: undefined }),
    link("date", { position: 5, createdAt: at(9), lastOpenedAt: at(7), visitCount: 9, pinned: true }),
  ];
  it.each([
    ["manual", ["cherry", "date", "apple", "Apple", "banana"]],
    ["a-z", ["cherry", "date", "apple", "Apple", "banana"]],
    ["z-a", ["date", "cherry", "banana", "Apple", "apple"]],
    ["recently-added", ["date", "cherry", "banana", "apple", "Apple"]],
    ["recently-opened", ["cherry", "date", "banana", "Apple", "apple"]],
    ["most-opened", ["date", "cherry", "banana", "Apple", "apple"]],
    ["unknown-mode-falls-back-to-manual", ["cherry", "date", "apple", "Apple", "banana"]],
  ])("%s keeps pinned links first and ties in input order", (mode, expected) => {
    expect(sortLinks(links, mode).map((l) => l.name)).toEqual(expected);
  });

  it("z-a is the exact reverse comparison of a-z, so equal names keep input order in both", () => {
    const twins = [link("Same", { id: "first" } as never), link("Same", { id: "second" } as never), link("Other")];
    expect(sortLinks(twins, "a-z").map((l) => l.id)).toEqual(["Other", "first", "second"]);
    expect(sortLinks(twins, "z-a").map((l) => l.id)).toEqual(["first", "second", "Other"]);
  });

  it("two pinned and three unpinned in z-a: pinned first, z-a among themselves", () => {
    const input = ["a", "b", "c", "d", "e"].map((n, i) => link(n, { pinned: i === 1 || i === 3 }));
    expect(sortLinks(input, "z-a").map((l) => l.name)).toEqual(["d", "b", "e", "c", "a"]);
  });

  it("does not change its input", () => {
    const input = [link("b"), link("a")];
    sortLinks(input, "a-z");
    expect(input.map((l) => l.name)).toEqual(["b", "a"]);
  });
});

describe("sortOrderInSlices", () => {
  // Enough records for several sorted runs and merge passes, with equal keys in every mode.
  const NAMES = ["apple", "Apple", "Äpfel", "banana", "b", "Zebra", "zebra", "éclair", "10", "9", ""];
  const links = Array.from({ length: 9000 }, (_, i) =>
    link(`${NAMES[(i * 7) % NAMES.length]}${i % 3 ? "" : " " + (i % 50)}`, {
      position: (i * 13) % 400,
      pinned: i % 11 === 0,
      createdAt: at(1 + ((i * 5) % 28)),
      lastOpenedAt: i % 4 ? at(1 + ((i * 3) % 28)) : "",
      visitCount: (i * 17) % 9,
    }),
  );

  it.each(SORT_MODES.map((m) => m.value))("gives %s the order of the one-go sort, over several slices", async (mode) => {
    let slices = 0;
    const order = await sortOrderInSlices(links, mode, async () => void slices++, () => true);
    expect(order).toEqual(sortOrder(links, mode));
    expect(slices).toBeGreaterThan(3);
  });

  it("stops at the next slice once no longer wanted", async () => {
    let slices = 0;
    const order = await sortOrderInSlices(links, "a-z", async () => void slices++, () => slices < 2);
    expect(order).toBeNull();
    expect(slices).toBe(2);
  });

  it("answers an empty order for no records", async () => {
    expect(await sortOrderInSlices([], "a-z", async () => {}, () => true)).toEqual(new Int32Array(0));
  });
});
