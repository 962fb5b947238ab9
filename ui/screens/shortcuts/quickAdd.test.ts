import { initialUrlFromClipboard, quickAddScreen, readyToDeliver } from "./quickAdd";
import { matchShortcut } from "./shortcutKeys";

describe("clipboard text to initial address", () => {
  it.each([
    ["  docs.example/guide  ", "docs.example/guide"], // kept as copied, no scheme added
    ["https://example.com/a?b=1", "https://example.com/a?b=1"],
    ["localhost:5173", "localhost:5173"],
    ["two words", ""],
    ["   ", ""],
    [null, ""],
  ])("%j → %j", (text, expected) => {
    expect(initialUrlFromClipboard(text)).toBe(expected);
  });
});

describe("quick add screen and delivery", () => {
  const session = { onboardingCompleted: true, lockApplies: true, isAppUnlocked: false };
  it.each<[string, Partial<typeof session>, string]>([
    ["onboarding not finished", { onboardingCompleted: false, lockApplies: false }, "onboarding"],
    ["locked and not unlocked", {}, "lock"],
    ["locked but unlocked", { isAppUnlocked: true }, "home"],
    ["no lock applies", { lockApplies: false }, "home"],
  ])("%s → %s", (_, patch, expected) => {
    expect(quickAddScreen({ ...session, ...patch })).toBe(expected);
  });

  it.each<[string, string, Partial<typeof session>, boolean]>([
    ["home and unlocked", "home", { isAppUnlocked: true }, true],
    ["home without a lock, never marked unlocked", "home", { lockApplies: false }, true],
    ["home, lock applies, not unlocked", "home", {}, false],
    ["unlock screen", "lock", { lockApplies: false }, false],
    ["settings", "settings", { isAppUnlocked: true }, false],
  ])("%s → %s", (_, screen, patch, expected) => {
    expect(readyToDeliver(screen, { ...session, ...patch })).toBe(expected);
  });
});

describe("in-page shortcut keys", () => {
  it.each([
    [{ key: "k", ctrlKey: true, metaKey: false }, "k"],
    [{ key: "n", ctrlKey: false, metaKey: true }, "n"],
    [{ key: ",", ctrlKey: true, metaKey: false }, ","],
    [{ key: "1", ctrlKey: true, metaKey: false }, "1"],
    [{ key: "2", ctrlKey: true, metaKey: false }, "2"],
    [{ key: "K", ctrlKey: true, metaKey: false }, null], // Shift or Caps Lock
    [{ key: "k", ctrlKey: false, metaKey: false }, null],
    [{ key: "3", ctrlKey: true, metaKey: false }, null],
  ])("%j → %s", (event, expected) => {
    expect(matchShortcut(event)).toBe(expected);
  });
});
