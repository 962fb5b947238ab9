import { autoPageSize, pageNumbers, pageWindow } from "./paging";

describe("automatic page size", () => {
  it.each([
    [1280, 800, "grid", 12],
    [1280, 800, "list", 8],
    [1200, 750, "grid", 8], // rows 3, columns 3 → 9: 8 and 10 tie, the smaller wins
    [600, 300, "grid", 5], // never below one row and one column
    [3000, 2000, "grid", 50], // 100 is never chosen automatically
    [1280, 266 + 72 * 11, "list", 10], // target 11: 10 and 12 tie
  ])("%i×%i %s → %i", (width, height, view, expected) => {
    expect(autoPageSize(width, height, view)).toBe(expected);
  });
});

describe("page window", () => {
  it.each([
    [23, 10, 3, { page: 3, pages: 3, start: 20, end: 23, first: 21, last: 23 }],
    [23, 10, 9, { page: 3, pages: 3, start: 20, end: 23, first: 21, last: 23 }], // current page clamps
    [0, 10, 1, { page: 1, pages: 1, start: 0, end: 0, first: 1, last: 0 }],
    [10, 10, 1, { page: 1, pages: 1, start: 0, end: 10, first: 1, last: 10 }],
  ])("%i links, size %i, page %i", (total, size, page, expected) => {
    expect(pageWindow(total, size, page)).toEqual(expected);
  });
});

describe("footer page numbers", () => {
  it.each([
    [5, 10, [1, "gap", 4, 5, 6, "gap", 10]],
    [1, 10, [1, 2, "gap", 10]],
    [3, 10, [1, 2, 3, 4, "gap", 10]],
    [4, 7, [1, "gap", 3, 4, 5, "gap", 7]],
    [10, 10, [1, "gap", 9, 10]],
    [1, 1, [1]],
    [2, 3, [1, 2, 3]],
  ])("page %i of %i", (page, pages, expected) => {
    expect(pageNumbers(page, pages)).toEqual(expected);
  });
});
