import { CATEGORY_ICONS } from "./categoryIcons";
import {
  categoryMenuActions,
  nextCategoryPosition,
  reorderCategory,
  validateCategoryName,
  type CategoryMenuContext,
} from "./categoryRules";

const cat = (id: string, position: number, extra = {}) => ({ id, name: id, position, isLocked: false, updatedAt: "old", ...extra });

describe("category icons", () => {
  it("has 42 unique names, Folder first and Monitor last in picker order", () => {
    expect(CATEGORY_ICONS).toHaveLength(42);
    expect(new Set(CATEGORY_ICONS.map((i) => i.name)).size).toBe(42);
    expect(CATEGORY_ICONS[0]).toEqual({ name: "Folder", label: "Folder" });
    expect(CATEGORY_ICONS[20]).toEqual({ name: "Rocket", label: "Launch" });
    expect(CATEGORY_ICONS[21]).toEqual({ name: "Search", label: "Research" });
    expect(CATEGORY_ICONS[41]).toEqual({ name: "Monitor", label: "Desktop" });
  });
});

describe("nextCategoryPosition", () => {
  it.each([
    [[], 0],
    [[0], 1],
    [[0, 7, 3], 8],
  ])("positions %j → %i", (positions, expected) => {
    expect(nextCategoryPosition(positions.map((p) => ({ position: p })))).toBe(expected);
  });
});

describe("validateCategoryName", () => {
  const existing = [{ id: "w", name: "Work" }, { id: "t", name: "Travel" }];
  it.each([
    ["   ", undefined, "Category name is required"],
    ["work", undefined, "A category with this name already exists"],
    ["  WORK ", undefined, "A category with this name already exists"],
    ["WORK", "w", null], // renaming itself: a change of case only
    ["travel", "w", "A category with this name already exists"],
    ["  Music  ", undefined, null],
  ])("%j (renaming %s) → %s", (name, renaming, expected) => {
    expect(validateCategoryName(name, existing, renaming)).toBe(expected);
  });
});

describe("reorderCategory", () => {
  // Display order: b(0) a(1) c(5) d(5); c and d tie, so array order decides.
  const categories = [cat("a", 1), cat("b", 0), cat("c", 5), cat("d", 5)];
  const positions = (list: ReturnType<typeof cat>[] | null) => list && Object.fromEntries(list.map((c) => [c.id, c.position]));

  it.each([
    ["a", "up", { a: 0, b: 1, c: 5, d: 5 }],
    ["a", "down", { a: 5, b: 0, c: 1, d: 5 }],
    ["b", "up", null],
    ["d", "down", null],
    ["c", "down", { a: 1, b: 0, c: 5, d: 5 }], // equal positions: nothing visible changes
  ] as const)("%s %s", (id, direction, expected) => {
    expect(positions(reorderCategory(categories, id, direction, "now"))).toEqual(expected);
  });

  it("stamps only the two exchanged categories", () => {
    const result = reorderCategory(categories, "a", "up", "now")!;
    expect(result.map((c) => c.updatedAt)).toEqual(["now", "now", "old", "old"]);
    expect(result.map((c) => c.id)).toEqual(["a", "b", "c", "d"]);
  });
});

describe("category options menu", () => {
  const plain: CategoryMenuContext = { isLocked: false, isUnlocked: false, isFirst: false, isLast: false, isGeneral: false };
  it.each<[string, Partial<CategoryMenuContext>, string[]]>([
    ["public, in the middle", {}, ["rename", "set-lock", "move-up", "move-down", "delete"]],
    ["General", { isGeneral: true }, ["set-lock", "move-up", "move-down"]],
    ["closed", { isLocked: true }, ["rename", "remove-lock", "move-up", "move-down"]],
    ["open", { isLocked: true, isUnlocked: true }, ["rename", "lock", "remove-lock", "move-up", "move-down", "delete"]],
    ["first", { isFirst: true }, ["rename", "set-lock", "move-down", "delete"]],
    ["only one", { isFirst: true, isLast: true }, ["rename", "set-lock", "delete"]],
    ["stale unlock of a public category", { isUnlocked: true }, ["rename", "set-lock", "move-up", "move-down", "delete"]],
  ])("%s", (_, ctx, expected) => {
    expect(categoryMenuActions({ ...plain, ...ctx })).toEqual(expected);
  });
});
