import { countLinksOf, deleteCategoryWithLinks, deleteEmptyCategory, moveLinksToGeneralThenDelete } from "./deleteCategory";

const data = () => ({
  profile: { displayName: "Ann" },
  categories: [
    { id: "g", name: "General", position: 0 },
    { id: "w", name: "Work", position: 1 },
  ],
  links: [
    { id: "1", categoryId: "w", position: 4, customImageLocalPath: "/d/images/links/1.png", updatedAt: "old" },
    { id: "2", categoryId: "g", position: 0, customImageLocalPath: "/d/images/links/2.png", updatedAt: "old" },
    { id: "3", categoryId: "w", position: 0, customImageLocalPath: "", updatedAt: "old" },
  ],
});

describe("deleting a category", () => {
  it("counts every link of the category", () => {
    expect(countLinksOf(data().links, "w")).toBe(2);
  });

  it("moves links to General keeping their positions, stamps them, drops the category", () => {
    const result = moveLinksToGeneralThenDelete(data(), "w", "now")!;
    expect(result.categories.map((c) => c.id)).toEqual(["g"]);
    expect(result.links).toEqual([
      { id: "1", categoryId: "g", position: 4, customImageLocalPath: "/d/images/links/1.png", updatedAt: "now" },
      data().links[1],
      { id: "3", categoryId: "g", position: 0, customImageLocalPath: "", updatedAt: "now" },
    ]);
    expect(result.profile).toEqual({ displayName: "Ann" });
  });

  it("offers no move when there is no category named exactly General", () => {
    const d = data();
    d.categories[0].name = "general";
    expect(moveLinksToGeneralThenDelete(d, "w", "now")).toBeNull();
  });

  it("deletes links with the category and returns the image files to remove afterwards", () => {
    const { data: result, imagePaths } = deleteCategoryWithLinks(data(), "w");
    expect(result.links.map((l) => l.id)).toEqual(["2"]);
    expect(result.categories.map((c) => c.id)).toEqual(["g"]);
    expect(imagePaths).toEqual(["/d/images/links/1.png"]);
  });

  it("deletes an empty category and nothing else", () => {
    const result = deleteEmptyCategory(data(), "w");
    expect(result.categories.map((c) => c.id)).toEqual(["g"]);
    expect(result.links).toHaveLength(3);
  });
});
