import { describe, expect, it } from "vitest";
import { mergeImport } from "./importMerge";
import { replaceImport } from "./importReplace";
import type { NormalisedImport } from "./importNormalise";
import { category, field, idCounter, link, sealed, secretsWith, workspace, T0 } from "./testFixtures";

const NOW = "2026-12-15T12:00:00.000Z";

function imported(parts: Partial<NormalisedImport>): NormalisedImport {
  return { categories: [], links: [], sensitiveFields: {}, ...parts };
}

const summary = (links: { id: string; categoryId: string; position: number }[]) =>
  links.map((l) => `${l.id}@${l.categoryId}#${l.position}`);

describe("merge of categories and links", () => {
  const data = workspace(
    [category("ws-general", "General"), category("ws-work", "work", { position: 4 })],
    [link("a", "ws-work", { position: 2 }), link("b", "ws-work", { position: 9, url: "https://same.example" })],
  );

  it("maps categories by lower-case name, appends new ones unlocked after the highest position", async () => {
    const result = await mergeImport(
      data,
      secretsWith({}),
      imported({
        categories: [
          category("f-work", "Work", { isLocked: true }),
          category("f-home", "Home", { isLocked: true, position: 0 }),
          category("f-home2", "Home"),
        ],
      }),
      NOW,
      idCounter(),
    );
    expect(result.data.categories.map((c) => [c.id, c.name, c.position, c.isLocked])).toEqual([
      ["ws-general", "General", 0, false],
      ["ws-work", "work", 4, false],
      // Two new file categories with one name are both added.
      ["f-home", "Home", 5, false],
      ["f-home2", "Home", 6, false],
    ]);
  });

  it("places links after the last one of their category, skips URL|category duplicates, falls back to General", async () => {
    const result = await mergeImport(
      data,
      secretsWith({}),
      imported({
        categories: [category("f-work", "WORK"), category("f-new", "New")],
        links: [
          link("n1", "f-work", { customImageLocalPath: "/img.png", faviconLocalPath: "/fav.png" }),
          link("dup", "f-work", { url: "https://same.example" }),
          link("n2", "f-new", { position: 40 }),
          link("n3", "f-work"),
          // Not a category of the file nor of the workspace.
          link("lost", "nowhere"),
          // The same link twice in the file: both added, the second under a fresh id.
          link("n2", "f-new"),
        ],
      }),
      NOW,
      idCounter(),
    );
    expect(summary(result.data.links)).toEqual([
      "a@ws-work#2",
      "b@ws-work#9",
      "n1@ws-work#10",
      "n2@f-new#0",
      "n3@ws-work#11",
      "lost@ws-general#0",
      "fresh-1@f-new#1",
    ]);
    const added = result.data.links[2];
    expect(added).toMatchObject({ faviconLocalPath: "", customImageLocalPath: "", updatedAt: NOW, createdAt: T0 });
    expect(result).toMatchObject({ addedCategories: 1, addedLinks: 5, skippedLinks: 1 });
  });

  it("uses the first workspace category as fallback when there is no General", async () => {
    const noGeneral = workspace([category("x", "Xylophone"), category("y", "Yak")], []);
    const result = await mergeImport(noGeneral, secretsWith({}), imported({ links: [link("l", "nowhere")] }), NOW, idCounter());
    expect(result.data.links[0].categoryId).toBe("x");
  });

  it("adds nothing when the same file is merged a second time", async () => {
    const file = imported({
      categories: [category("f-new", "New")],
      links: [link("n1", "f-new", { extraFields: [field("f1", "n1", { isSensitive: true, value: "" })] })],
      sensitiveFields: { f1: sealed("1") },
    });
    const once = await mergeImport(data, secretsWith({}), file, NOW, idCounter());
    const twice = await mergeImport(once.data, once.secrets, file, NOW, idCounter());
    expect(twice.data).toEqual(once.data);
    expect(twice.secrets).toEqual(once.secrets);
    expect(twice).toMatchObject({ addedCategories: 0, addedLinks: 0, skippedLinks: 1 });
  });

  it("keeps the workspace's own records and unknown keys untouched", async () => {
    const withExtra = { ...data, futureKey: 1 };
    const result = await mergeImport(withExtra, secretsWith({}), imported({ links: [link("z", "ws-work")] }), NOW, idCounter());
    expect(result.data.futureKey).toBe(1);
    expect(result.data.categories).toEqual(data.categories);
    expect(result.data.links.slice(0, 2)).toEqual(data.links);
    // The input documents are never changed in place.
    expect(data.links).toHaveLength(2);
  });
});

describe("merge id collisions", () => {
  // The workspace already holds category "c", link "l" with field "f" (value stored) and an
  // orphaned value "orphan" left by a deleted link.
  const data = workspace(
    [category("c", "Work")],
    [link("l", "c", { extraFields: [field("f", "l", { label: "Password", isSensitive: true, value: "" })] })],
  );
  const secrets = secretsWith({ f: sealed("workspace"), orphan: sealed("orphan") });

  it("gives taken ids fresh ones and moves every reference along", async () => {
    const file = imported({
      // Same id as the workspace's "Work" but another name: added under a fresh id.
      categories: [category("c", "Travel")],
      links: [
        link("l", "c", {
          url: "https://other.example",
          extraFields: [
            field("f", "l", { label: "Password", isSensitive: true, value: "" }),
            field("orphan", "l", { label: "Token", isSensitive: true, value: "" }),
            field("free", "l", { label: "PIN code", isSensitive: true, value: "" }),
          ],
        }),
      ],
      sensitiveFields: { f: sealed("file-f"), orphan: sealed("file-orphan"), free: sealed("file-free") },
    });
    const result = await mergeImport(data, secrets, file, NOW, idCounter());

    const [, travel] = result.data.categories;
    expect(travel).toMatchObject({ id: "fresh-1", name: "Travel" });
    const added = result.data.links[1];
    expect(added.id).toBe("fresh-2");
    expect(added.categoryId).toBe("fresh-1");
    expect(added.extraFields.map((f) => [f.id, f.linkId])).toEqual([
      ["fresh-3", "fresh-2"],
      ["fresh-4", "fresh-2"],
      ["free", "fresh-2"],
    ]);
    expect(result.secrets.sensitiveFieldValues).toEqual({
      f: sealed("workspace"),
      orphan: sealed("orphan"),
      "fresh-3": sealed("file-f"),
      "fresh-4": sealed("file-orphan"),
      free: sealed("file-free"),
    });
    const allIds = (kind: string[]) => new Set(kind).size === kind.length;
    expect(allIds(result.data.categories.map((c) => c.id))).toBe(true);
    expect(allIds(result.data.links.map((l) => l.id))).toBe(true);
    expect(allIds(result.data.links.flatMap((l) => l.extraFields.map((f) => f.id)))).toBe(true);
  });

  it("brings in no value for a link skipped as duplicate, so a changed copy never overwrites", async () => {
    const changedCopy = imported({
      categories: [category("c", "Work")],
      links: [link("l", "c", { extraFields: [field("f", "l", { isSensitive: true, value: "" })] })],
      sensitiveFields: { f: sealed("older") },
    });
    const result = await mergeImport(data, secrets, changedCopy, NOW, idCounter());
    expect(result.data).toEqual(data);
    expect(result.secrets.sensitiveFieldValues).toEqual(secrets.sensitiveFieldValues);
  });

  it("asks for another id while the fresh one is also taken", async () => {
    const ids = ["c", "c", "ok"];
    const result = await mergeImport(
      data,
      secrets,
      imported({ categories: [category("c", "Travel")] }),
      NOW,
      async () => ids.shift()!,
    );
    expect(result.data.categories.map((c) => c.id)).toEqual(["c", "ok"]);
  });
});

describe("replace", () => {
  it("swaps categories, links and sensitive values, keeps everything else and lists the old images", async () => {
    const data = workspace(
      [category("old", "Old")],
      [
        link("o1", "old", { customImageLocalPath: "/data/Ombrel/images/links/o1.png" }),
        link("o2", "old"),
      ],
      { profile: { displayName: "Ada", avatarLocalPath: "/a.png", onboardingCompleted: true } },
    );
    const secrets = secretsWith({ stale: sealed("s") }, { appPasswordHash: { hash: "$argon2id$x", salt: "" }, appLockEnabled: true, passwordHint: "pet" });
    const file = imported({
      categories: [category("n", "New", { isLocked: true })],
      links: [link("n1", "n")],
      sensitiveFields: { nf: sealed("n") },
    });

    const result = await replaceImport(data, secrets, file, idCounter());
    expect(result.data).toEqual({ ...data, categories: file.categories, links: file.links });
    expect(result.data.categories[0].isLocked).toBe(true);
    expect(result.secrets).toEqual({ ...secrets, sensitiveFieldValues: { nf: sealed("n") } });
    expect(result.imagesToDelete).toEqual(["/data/Ombrel/images/links/o1.png"]);
    expect((await replaceImport(data, secrets, imported({}), idCounter())).secrets.sensitiveFieldValues).toEqual({});
  });

  it("gives ids that repeat inside the file fresh ids; links keep the first category, renamed fields their value", async () => {
    const file = imported({
      categories: [category("c", "One"), category("c", "Two")],
      links: [
        link("l", "c", { extraFields: [field("f", "l", { isSensitive: true })] }),
        link("l", "c", { extraFields: [field("f", "l", { isSensitive: true })] }),
      ],
      sensitiveFields: { f: sealed("v") },
    });
    const result = await replaceImport(workspace([], []), secretsWith({}), file, idCounter());
    expect(result.data.categories.map((c) => [c.id, c.name])).toEqual([["c", "One"], ["fresh-1", "Two"]]);
    expect(result.data.links.map((l) => [l.id, l.categoryId, l.extraFields.map((f) => `${f.id}<${f.linkId}`)])).toEqual([
      ["l", "c", ["f<l"]],
      ["fresh-2", "c", ["fresh-3<fresh-2"]],
    ]);
    expect(result.secrets.sensitiveFieldValues).toEqual({ f: sealed("v"), "fresh-3": sealed("v") });
  });
});
