import { buildBookmarkFile, bookmarkFileName } from "./bookmarkExport";
import { parseBookmarkFile } from "./bookmarkFile";
import { planBookmarkImport } from "./bookmarkImportPlan";
import type { ExportScope } from "./exportScope";
import { category, field, link, workspace } from "./testFixtures";

const data = workspace(
  [
    category("b", "B <second>", { position: 2 }),
    category("a", "A & first", { position: 1 }),
    category("v", "Vault", { position: 3, isLocked: true }),
    category("e", "Empty", { position: 4 }),
  ],
  [
    link("l2", "a", { name: "Two", url: "https://two.example/", position: 1, createdAt: "2024-02-03T04:05:06.789Z" }),
    link("l1", "a", {
      name: 'Say "hi" & <go>',
      url: "https://one.example/?a=1&b=\"2\"",
      position: 0,
      description: "Line one\nline two",
      lastOpenedAt: "2024-05-06T07:08:09.000Z",
      extraFields: [field("f1", "l1", { label: "Token", isSensitive: true, value: "" }), field("f2", "l1", { label: "User", value: "ada-login" })],
    }),
    link("l3", "b", { name: "Three", url: "ftp://three.example/x" }),
    link("l4", "v", { name: "Secret place", url: "https://secret.example" }),
  ],
);

describe("buildBookmarkFile", () => {
  it("comes back through our own importer as the same folders, bookmarks, descriptions and dates", () => {
    const text = buildBookmarkFile(data, "all", new Set());
    const parsed = parseBookmarkFile(text);
    if (!parsed.ok) throw new Error(parsed.error);
    expect(parsed.bookmarks.map((b) => [b.folders, b.title, b.href, b.description])).toEqual([
      [["A & first"], 'Say "hi" & <go>', 'https://one.example/?a=1&b="2"', "Line one\nline two"],
      [["A & first"], "Two", "https://two.example/", ""],
      [["B <second>"], "Three", "ftp://three.example/x", ""],
      [["Vault"], "Secret place", "https://secret.example", ""],
    ]);
    // Browsers keep whole seconds.
    expect(parsed.bookmarks[1].addedAt).toBe("2024-02-03T04:05:06.000Z");
    expect(parsed.bookmarks[0].lastVisitAt).toBe("2024-05-06T07:08:09.000Z");
    expect(parsed.bookmarks[1].lastVisitAt).toBeNull();

    const plan = planBookmarkImport(workspace([], []), parsed.bookmarks, "2026-12-15T00:00:00.000Z", () => crypto.randomUUID());
    expect(plan.categories.map((c) => c.name)).toEqual(["A & first", "B <second>", "Vault"]);
    expect(plan.counts).toEqual({ links: 4, categories: 3, duplicates: 0, unsupported: 0 });
  });

  it("keeps the browsers' file shape and never writes extra fields", () => {
    const text = buildBookmarkFile(data, "all", new Set());
    expect(text.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n")).toBe(true);
    expect(text).toContain('<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">');
    expect(text).toMatch(/<DT><H3 ADD_DATE="\d+" LAST_MODIFIED="\d+">Empty<\/H3>\n {4}<DL><p>\n {4}<\/DL><p>/);
    expect(text).toContain('<DT><A HREF="https://two.example/" ADD_DATE="1706933106">Two</A>');
    expect(text).not.toMatch(/ada-login|Token|User/);
  });

  it.each([
    ["public-only", new Set<string>(), ["A & first", "B <second>", "Empty"]],
    ["public-and-unlocked", new Set<string>(), ["A & first", "B <second>", "Empty"]],
    ["public-and-unlocked", new Set(["v"]), ["A & first", "B <second>", "Vault", "Empty"]],
    ["all", new Set<string>(), ["A & first", "B <second>", "Vault", "Empty"]],
  ] as [ExportScope, Set<string>, string[]][])("scope %s with unlocked %j writes the folders %j", (scope, unlocked, folders) => {
    const text = buildBookmarkFile(data, scope, unlocked);
    expect([...text.matchAll(/<H3[^>]*>([^<]*)<\/H3>/g)].map((m) => m[1].replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">"))).toEqual(
      folders,
    );
    expect(text.includes("secret.example")).toBe(folders.includes("Vault"));
  });

  it("names the file after today's date in UTC", () => {
    expect(bookmarkFileName(new Date("2025-01-01T00:30:00+02:00"))).toBe("tessera-bookmarks-2024-12-31.html");
  });
});
