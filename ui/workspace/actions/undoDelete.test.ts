import { restoreDeleted, whatWasDeleted } from "./undoDelete";

const cat = (id: string) => ({ id, name: id });
const lnk = (id: string, categoryId: string, updatedAt = "t0") => ({ id, categoryId, updatedAt });
const before = {
  categories: [cat("g"), cat("w"), cat("x")],
  links: [lnk("a", "w"), lnk("b", "g"), lnk("c", "w"), lnk("d", "x")],
};

describe("undoing a delete", () => {
  it.each([
    ["a link", { ...before, links: before.links.filter((l) => l.id !== "c") }],
    ["a category with its links", { categories: [cat("g"), cat("x")], links: [lnk("b", "g"), lnk("d", "x")] }],
    [
      "a category whose links moved to General",
      { categories: [cat("g"), cat("x")], links: [lnk("a", "g", "t1"), lnk("b", "g"), lnk("c", "g", "t1"), lnk("d", "x")] },
    ],
    ["an empty category", { ...before, categories: [cat("g"), cat("w")] }],
  ])("restores %s exactly when nothing changed since", (_, after) => {
    expect(restoreDeleted(after, whatWasDeleted(before, after))).toEqual(before);
  });

  it("keeps what changed since: a new link stays, an edited moved link keeps its edit time", () => {
    const after = { categories: [cat("g"), cat("x")], links: [lnk("a", "g", "t1"), lnk("b", "g"), lnk("c", "g", "t1"), lnk("d", "x")] };
    const deleted = whatWasDeleted(before, after);
    const later = { ...after, links: [lnk("a", "g", "t2"), lnk("b", "g"), lnk("c", "g", "t1"), lnk("d", "x"), lnk("n", "g")] };
    expect(restoreDeleted(later, deleted)).toEqual({
      categories: before.categories,
      links: [lnk("a", "w", "t2"), lnk("b", "g"), lnk("c", "w"), lnk("d", "x"), lnk("n", "g")],
    });
  });

  it("leaves a link that was moved elsewhere since, and never doubles a record that is back", () => {
    const after = { categories: [cat("g"), cat("x")], links: [lnk("a", "g", "t1"), lnk("b", "g"), lnk("c", "g", "t1"), lnk("d", "x")] };
    const deleted = whatWasDeleted(before, after);
    const later = { categories: [cat("g"), cat("w"), cat("x")], links: [lnk("a", "x", "t2"), lnk("b", "g"), lnk("c", "g", "t1"), lnk("d", "x")] };
    const restored = restoreDeleted(later, deleted);
    expect(restored.categories.map((c) => c.id)).toEqual(["g", "w", "x"]);
    expect(restored.links).toEqual([lnk("a", "x", "t2"), lnk("b", "g"), lnk("c", "w"), lnk("d", "x")]);
  });
});
