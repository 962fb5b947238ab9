import { describe, expect, it } from "vitest";
import { buildExportFile, exportFileName, serializeExportFile, type ExportOptions } from "./exportFile";
import { computeExportCounts, scopeCounts, scopeDescriptions, type ExportScope } from "./exportScope";
import { category, field, link, sealed, secretsWith, workspace, T0 } from "./testFixtures";

// Work is public, Vault is locked and closed, Diary is locked and open in this session.
function fixture() {
  const data = workspace(
    [
      category("work", "Work", { icon: "briefcase" }),
      category("vault", "Vault", { isLocked: true, position: 1 }),
      category("diary", "Diary", { isLocked: true, position: 2 }),
    ],
    [
      link("w1", "work", {
        customImageLocalPath: "/data/Ombrel/images/links/w1.png",
        extraFields: [
          field("f-plain", "w1"),
          field("f-secret", "w1", { label: "Password", isSensitive: true, value: "" }),
        ],
      }),
      link("w2", "work"),
      link("v1", "vault", { extraFields: [field("f-vault", "v1", { label: "Token", isSensitive: true, value: "" })] }),
      link("d1", "diary", { extraFields: [field("f-diary", "d1", { label: "Note", value: "plain" })] }),
    ],
    {
      profile: { displayName: "Ada", avatarLocalPath: "/data/Ombrel/images/profile/a.png", onboardingCompleted: false },
      futureKey: { kept: true },
    },
  );
  // "f-gone" belongs to a deleted link: it is counted but never exported.
  const secrets = secretsWith({ "f-secret": sealed("s"), "f-vault": sealed("v"), "f-gone": sealed("g") });
  return { data, secrets, unlocked: new Set(["diary"]) };
}

function build(overrides: Partial<ExportOptions> = {}) {
  const { data, secrets, unlocked } = fixture();
  return buildExportFile(data, secrets, {
    scope: "all",
    unlockedCategoryIds: unlocked,
    includeExtraFields: true,
    includeSensitiveValues: false,
    exportedAt: T0,
    ...overrides,
  });
}

describe("export scope", () => {
  it.each<[ExportScope, string[], string[]]>([
    ["public-only", ["work"], ["w1", "w2"]],
    ["public-and-unlocked", ["work", "diary"], ["w1", "w2", "d1"]],
    ["all", ["work", "vault", "diary"], ["w1", "w2", "v1", "d1"]],
  ])("%s exports the categories in scope and their links, in stored order", (scope, categories, links) => {
    const file = build({ scope });
    expect(file.appData.categories.map((c) => c.id)).toEqual(categories);
    expect(file.appData.links.map((l) => l.id)).toEqual(links);
    expect(file.appData.categories.every((c) => c.isLocked === false)).toBe(true);

    const { data, secrets, unlocked } = fixture();
    expect(scopeCounts(computeExportCounts(data, secrets, unlocked), scope)).toEqual({
      categories: categories.length,
      links: links.length,
    });
  });

  it("counts every extra field and every stored sensitive value of the workspace", () => {
    const { data, secrets, unlocked } = fixture();
    expect(computeExportCounts(data, secrets, unlocked)).toMatchObject({
      extraFields: 4,
      sensitiveValues: 3,
      lockedCategories: 2,
      openLockedCategories: 1,
    });
  });

  it("describes each scope with its counts, saying whether locked data goes with it", () => {
    const { data, secrets, unlocked } = fixture();
    const counts = computeExportCounts(data, secrets, unlocked);
    expect(scopeDescriptions(counts, true)).toEqual({
      "public-only": "1 categories, 2 links — No locked data included",
      "public-and-unlocked": "2 categories, 3 links — Includes unlocked private categories",
      all: "3 categories, 4 links — Requires password confirmation",
    });
    const noneOpen = computeExportCounts(data, secrets, new Set());
    expect(scopeDescriptions(noneOpen, false)).toMatchObject({
      "public-and-unlocked": "1 categories, 2 links — No locked categories are currently open",
      all: "3 categories, 4 links — Everything exported",
    });
  });

  it("with a locked category that is not open, the second scope exports the same as the first", () => {
    const { data, secrets } = fixture();
    const options = { unlockedCategoryIds: new Set<string>(), includeExtraFields: true, includeSensitiveValues: true, exportedAt: T0 };
    expect(buildExportFile(data, secrets, { ...options, scope: "public-and-unlocked" })).toEqual(
      buildExportFile(data, secrets, { ...options, scope: "public-only" }),
    );
  });
});

describe("export switches", () => {
  const fieldsOf = (file: ReturnType<typeof build>, linkId: string) =>
    file.appData.links.find((l) => l.id === linkId)!.extraFields;

  it.each([
    { extra: false, sensitive: false, w1: [], entries: undefined },
    // The hidden sensitive switch counts only while extra fields are included.
    { extra: false, sensitive: true, w1: [], entries: undefined },
    { extra: true, sensitive: false, w1: [["f-plain", "me@example.com"], ["f-secret", ""]], entries: undefined },
    {
      extra: true,
      sensitive: true,
      w1: [["f-plain", "me@example.com"], ["f-secret", ""]],
      entries: { "f-secret": sealed("s"), "f-vault": sealed("v") },
    },
  ])("extra fields $extra, sensitive values $sensitive", ({ extra, sensitive, w1, entries }) => {
    const file = build({ includeExtraFields: extra, includeSensitiveValues: sensitive });
    expect(fieldsOf(file, "w1").map((f) => [f.id, f.value])).toEqual(w1);
    expect(file.sensitiveFields).toEqual(entries);
    expect("sensitiveFields" in file).toBe(entries !== undefined);
  });

  it("empties a plain value that sits in a sensitive field unless sensitive values are included", () => {
    const { data, secrets, unlocked } = fixture();
    data.links[0].extraFields[1] = { ...data.links[0].extraFields[1], value: "imported plain" };
    const options = { scope: "all" as const, unlockedCategoryIds: unlocked, includeExtraFields: true, exportedAt: T0 };
    const valueIn = (file: ReturnType<typeof build>) => fieldsOf(file, "w1")[1].value;
    expect(valueIn(buildExportFile(data, secrets, { ...options, includeSensitiveValues: false }))).toBe("");
    expect(valueIn(buildExportFile(data, secrets, { ...options, includeSensitiveValues: true }))).toBe("imported plain");
  });

  it("carries only the stored values of exported sensitive fields, and leaves the key out when there are none", () => {
    const file = build({ scope: "public-and-unlocked", includeSensitiveValues: true });
    expect(file.sensitiveFields).toEqual({ "f-secret": sealed("s") });

    const { data } = fixture();
    const noEntries = buildExportFile(data, secretsWith({ "f-gone": sealed("g") }), {
      scope: "all",
      unlockedCategoryIds: new Set(),
      includeExtraFields: true,
      includeSensitiveValues: true,
      exportedAt: T0,
    });
    expect("sensitiveFields" in noEntries).toBe(false);
  });
});

describe("export file shape", () => {
  it("keeps the documented key order and the document's unknown keys", () => {
    const file = build({ includeSensitiveValues: true });
    expect(Object.keys(file)).toEqual(["version", "exportedAt", "appData", "sensitiveFields"]);
    expect(file.version).toBe("1.0");
    expect(file.exportedAt).toBe(T0);
    expect(Object.keys(file.appData)).toEqual(["profile", "settings", "categories", "links", "futureKey"]);
    expect(file.appData.futureKey).toEqual({ kept: true });
    expect(Object.keys(file.appData.categories[0])).toEqual(["id", "name", "position", "isLocked", "createdAt", "updatedAt", "icon"]);
    expect(Object.keys(file.appData.links[0])).toEqual(Object.keys(link("x", "y")));
  });

  it("never carries local image paths and marks the profile as onboarded", () => {
    const file = build();
    expect(file.appData.profile).toEqual({ displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true });
    for (const exported of file.appData.links) {
      expect(exported.faviconLocalPath).toBe("");
      expect(exported.customImageLocalPath).toBe("");
      expect(exported.faviconRemoteUrl).not.toBe("");
    }
  });

  it("does not change the documents it reads", () => {
    const { data, secrets, unlocked } = fixture();
    const before = JSON.stringify([data, secrets]);
    buildExportFile(data, secrets, { scope: "all", unlockedCategoryIds: unlocked, includeExtraFields: false, includeSensitiveValues: true, exportedAt: T0 });
    expect(JSON.stringify([data, secrets])).toBe(before);
  });

  it("serialises with two-space indentation, characters as themselves and no trailing newline", () => {
    const { data, secrets } = fixture();
    data.categories[0] = { ...data.categories[0], name: "Küche ✓" };
    const text = serializeExportFile(
      buildExportFile(data, secrets, { scope: "public-only", unlockedCategoryIds: new Set(), includeExtraFields: false, includeSensitiveValues: false, exportedAt: T0 }),
    );
    expect(text.startsWith('{\n  "version": "1.0",\n  "exportedAt"')).toBe(true);
    expect(text).toContain('"name": "Küche ✓"');
    expect(text.endsWith("}")).toBe(true);
  });

  it.each([
    ["2025-01-01T00:30:00.000+01:00", "tessera-export-2024-12-31.json"],
    ["2025-06-15T23:59:59.999Z", "tessera-export-2025-06-15.json"],
  ])("names the file after the UTC date of %s", (instant, name) => {
    expect(exportFileName(new Date(instant))).toBe(name);
  });
});
