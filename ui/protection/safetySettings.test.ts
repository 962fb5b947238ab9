import type { Settings } from "../store/types";
import { AUTO_LOCK_CHOICES, autoLockMinutes, choicesWith, clearClipboardSeconds, locksWithScreen } from "./safetySettings";

const base: Settings = { theme: "system", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false };

describe("settings for copied secrets and locking when away", () => {
  it.each([
    ["an older document without the members", {}, 30, 0, false],
    ["the chosen values", { clearClipboardAfterSeconds: 0, autoLockMinutes: 15, lockOnScreenLock: true }, 0, 15, true],
    ["a short time no choice offers", { clearClipboardAfterSeconds: 2, autoLockMinutes: 0.05 }, 2, 0.05, false],
    ["values of the wrong kind", { clearClipboardAfterSeconds: "15", autoLockMinutes: -1, lockOnScreenLock: "yes" }, 30, 0, false],
    ["values that are not finite", { clearClipboardAfterSeconds: Infinity, autoLockMinutes: NaN }, 30, 0, false],
  ])("reads %s", (_, members, clearAfter, lockAfter, withScreen) => {
    const settings = { ...base, ...members };
    expect([clearClipboardSeconds(settings), autoLockMinutes(settings), locksWithScreen(settings)]).toEqual([clearAfter, lockAfter, withScreen]);
  });

  it("lists a stored value the choices lack, and only then", () => {
    expect(choicesWith(AUTO_LOCK_CHOICES, 5, "min")).toBe(AUTO_LOCK_CHOICES);
    expect(choicesWith(AUTO_LOCK_CHOICES, 0.05, "min").at(-1)).toEqual({ value: 0.05, label: "0.05 min" });
  });
});
