import { createMemoryHost, type MemoryHost } from "../store/memoryTransport";
import { setTransport } from "../store/transport";
import type { AppData } from "../store/types";
import type { ParsedBookmark } from "./bookmarkFile";
import { bookmarkAddress, bookmarkCountsText, planBookmarkImport } from "./bookmarkImportPlan";
import { runBookmarkImport } from "./bookmarkImport";
import { category, link, workspace } from "./testFixtures";

const NOW = "2026-12-15T10:00:00.000Z";
const PNG = "data:image/png;base64,iVBORw0KGgo=";

function bookmark(href: string, folders: string[] = [], extra: Partial<ParsedBookmark> = {}): ParsedBookmark {
  return { title: `T ${href}`, href, folders, description: "", addedAt: null, lastVisitAt: null, icon: "", ...extra };
}

function ids() {
  let n = 0;
  return () => `id-${++n}`;
}

describe("bookmarkAddress", () => {
  it.each([
    ["https://site.example/a", "https://site.example/a"],
    ["HTTP://Site.example", "HTTP://Site.example"],
    ["ftp://files.example/x", "ftp://files.example/x"],
    ["docs.example/guide", "https://docs.example/guide"],
    ["localhost:3000/app", "http://localhost:3000/app"],
    ["javascript:alert(1)", null],
    ["JavaScript:void(0)", null],
    ["place:sort=8&maxResults=10", null],
    ["file:///home/ada/notes.html", null],
    ["chrome://settings", null],
    ["about:blank", null],
    ["mailto:ada@site.example", null],
    ["data:text/html,<b>hi</b>", null],
    ["https://bad host.example", null],
    ["", null],
  ])("%s → %s", (href, expected) => {
    expect(bookmarkAddress(href)).toBe(expected);
  });
});

describe("planBookmarkImport", () => {
  const existing = (): AppData =>
    workspace(
      [category("gen", "General", { position: 0 }), category("work", "work", { position: 3 }), category("safe", "Vault", { position: 1, isLocked: true })],
      [link("w1", "work", { url: "https://saved.example/", position: 4 }), link("s1", "safe", { url: "https://secret.example" })],
    );

  it("reuses categories by name, never a locked one, flattens nested folders and sends loose bookmarks to General", () => {
    const plan = planBookmarkImport(
      existing(),
      [
        bookmark("https://a.example", []),
        bookmark("https://b.example", ["WORK"]),
        bookmark("https://c.example", ["Vault"]),
        bookmark("https://d.example", ["Bar", "Dev"]),
        bookmark("https://e.example", ["Bar", "Dev"]),
        bookmark("https://f.example", ["vault"]),
      ],
      NOW,
      ids(),
    );
    expect(plan.categories.map((c) => [c.name, c.position, c.isLocked])).toEqual([
      ["Vault (imported)", 4, false],
      ["Bar / Dev", 5, false],
    ]);
    const vaultCopy = plan.categories[0].id;
    expect(plan.links.map((l) => [l.url, l.categoryId, l.position])).toEqual([
      ["https://a.example", "gen", 0],
      ["https://b.example", "work", 5],
      ["https://c.example", vaultCopy, 0],
      ["https://d.example", plan.categories[1].id, 0],
      ["https://e.example", plan.categories[1].id, 1],
      ["https://f.example", vaultCopy, 1],
    ]);
    expect(plan.counts).toEqual({ links: 6, categories: 4, duplicates: 0, unsupported: 0 });
  });

  it("creates General when missing and skips saved, repeated and refused addresses with their counts", () => {
    const data = workspace([category("x", "Links")], [link("l", "x", { url: "https://Saved.example:443/" })]);
    const plan = planBookmarkImport(
      data,
      [
        bookmark("https://saved.example"),
        bookmark("javascript:void(0)"),
        bookmark("https://new.example/"),
        bookmark("https://NEW.example", ["Elsewhere"]),
        bookmark("place:folder=TOOLBAR"),
        bookmark("https://other.example/#part"),
      ],
      NOW,
      ids(),
    );
    expect(plan.categories.map((c) => c.name)).toEqual(["General"]);
    expect(plan.links.map((l) => l.url)).toEqual(["https://new.example/", "https://other.example/#part"]);
    expect(plan.counts).toEqual({ links: 2, categories: 1, duplicates: 2, unsupported: 2 });
    expect(bookmarkCountsText(plan.counts)).toBe("2 links in 1 categories, 2 duplicates and 2 unsupported addresses skipped");
  });

  it("fills each link from its bookmark", () => {
    const [titled, untitled] = planBookmarkImport(
      workspace([], []),
      [
        bookmark("https://site.example/a", [], {
          title: "Site",
          description: "About it",
          addedAt: "2023-11-14T22:13:20.000Z",
          lastVisitAt: "2024-01-01T00:00:00.000Z",
        }),
        bookmark("site.example/b", [], { title: "" }),
      ],
      NOW,
      ids(),
    ).links;
    expect(titled).toMatchObject({
      name: "Site",
      description: "About it",
      createdAt: "2023-11-14T22:13:20.000Z",
      lastOpenedAt: "2024-01-01T00:00:00.000Z",
      updatedAt: NOW,
      visitCount: 0,
      pinned: false,
      extraFields: [],
      faviconLocalPath: "",
      customImageLocalPath: "",
    });
    expect(titled.faviconRemoteUrl).toContain("/s2/favicons?domain=site.example&sz=64");
    expect(untitled).toMatchObject({ name: "https://site.example/b", url: "https://site.example/b", createdAt: NOW, lastOpenedAt: "" });
  });

  it("keeps one icon per host, and only accepted pictures within the favicon limit", () => {
    const big = `data:image/png;base64,${"A".repeat(((512 * 1024) / 3) * 4 + 8)}`;
    const plan = planBookmarkImport(
      workspace([], []),
      [
        bookmark("https://one.example/a", [], { icon: PNG }),
        bookmark("https://one.example/b", [], { icon: "data:image/png;base64,AAAA" }),
        bookmark("https://two.example", [], { icon: "data:image/tiff;base64,AAAA" }),
        bookmark("https://three.example", [], { icon: "https://three.example/favicon.ico" }),
        bookmark("https://four.example", [], { icon: big }),
        bookmark("https://five.example", [], { icon: "data:image/svg+xml;base64,PHN2Zy8+" }),
      ],
      NOW,
      ids(),
    );
    expect(plan.icons.map((i) => [i.address, i.content, i.linkIds.length])).toEqual([
      ["https://one.example/a", "iVBORw0KGgo=", 2],
      ["https://five.example", "PHN2Zy8+", 1],
    ]);
  });
});

describe("runBookmarkImport", () => {
  let host: MemoryHost;
  beforeEach(() => {
    host = createMemoryHost("/d/Ombrel");
    setTransport(host.transport);
  });

  function memoryStore(data: AppData) {
    let current = data;
    return {
      get data() {
        return current;
      },
      setData: (update: (d: AppData) => AppData) => void (current = update(current)),
      save: async () => void (await host.transport("write_app_data", { jsonStr: JSON.stringify(current) })),
    };
  }

  it("caches the icons, keeps an icon already cached for the host, then saves the workspace once", async () => {
    host.files.set("/d/Ombrel/cache/favicons/kept.example.png", "OLD=");
    const data = workspace([category("gen", "General")], [link("old", "gen")]);
    const plan = planBookmarkImport(
      data,
      [
        bookmark("https://kept.example", ["F"], { icon: PNG }),
        bookmark("https://new.example/a", ["F"], { icon: PNG }),
        bookmark("https://new.example/b", ["F"]),
      ],
      NOW,
      ids(),
    );
    const store = memoryStore(data);
    const steps: number[] = [];
    await runBookmarkImport(store, plan, (done, total) => steps.push(done / total));

    expect(host.files.get("/d/Ombrel/cache/favicons/kept.example.png")).toBe("OLD=");
    expect(host.files.get("/d/Ombrel/cache/favicons/new.example.png")).toBe("iVBORw0KGgo=");
    expect(store.data.categories.map((c) => c.name)).toEqual(["General", "F"]);
    expect(store.data.links.map((l) => [l.url, l.faviconLocalPath])).toEqual([
      ["https://old.example.com", "/data/Ombrel/cache/favicons/old.png"],
      ["https://kept.example", "/d/Ombrel/cache/favicons/kept.example.png"],
      ["https://new.example/a", "/d/Ombrel/cache/favicons/new.example.png"],
      ["https://new.example/b", ""],
    ]);
    expect(host.calls.filter((c) => c.cmd === "write_app_data")).toHaveLength(1);
    expect(steps[0]).toBe(0);
    expect(steps.at(-1)).toBe(1);
  });

  it("an icon that cannot be written leaves its links without a cached favicon and the import goes on", async () => {
    host.failNext("save_file_bytes", "Failed to write file: disk full");
    const data = workspace([], []);
    const plan = planBookmarkImport(data, [bookmark("https://a.example", [], { icon: PNG })], NOW, ids());
    const store = memoryStore(data);
    await runBookmarkImport(store, plan);
    expect(store.data.links.map((l) => l.faviconLocalPath)).toEqual([""]);
    expect(JSON.parse(host.documents.app!).links).toHaveLength(1);
  });

  it("a failed save is passed on to the dialog", async () => {
    host.failNext("write_app_data", "Failed to write app data: disk full");
    const data = workspace([], []);
    const plan = planBookmarkImport(data, [bookmark("https://a.example")], NOW, ids());
    await expect(runBookmarkImport(memoryStore(data), plan)).rejects.toBe("Failed to write app data: disk full");
  });
});
