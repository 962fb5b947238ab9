import { cluesOf, formatClockCountdown, formatClueDate, formatShortCountdown, offersCategoryLockRecovery } from "./recoveryClues";
import { defaultSecretsData } from "../store/defaults";
import type { Category } from "../store/types";

describe("countdown formatting", () => {
  it.each([
    [60, "1:00", "1:00"],
    [59, "0:59", "59s"],
    [10, "0:10", "10s"],
    [9, "0:09", "9s"],
    [1, "0:01", "1s"],
  ])("%i seconds", (seconds, clock, short) => {
    expect(formatClockCountdown(seconds)).toBe(clock);
    expect(formatShortCountdown(seconds)).toBe(short);
  });
});

describe("password clues", () => {
  it("formats the set date in an English locale, and Unknown when it cannot", () => {
    expect(formatClueDate("2026-03-05T10:00:00.000Z", "en-US")).toBe("Mar 5, 2026");
    expect(formatClueDate("not a date", "en-US")).toBe("Unknown");
  });

  it("treats an empty hint as none and keeps a length of zero", () => {
    expect(cluesOf({ passwordHint: "", passwordLength: 0, passwordCreatedAt: null })).toEqual({ hint: null, length: 0, createdAt: null });
    expect(cluesOf({ passwordHint: "pet", passwordLength: null, passwordCreatedAt: "" })).toEqual({ hint: "pet", length: null, createdAt: null });
  });
});

describe("the settings' category-lock recovery row", () => {
  const hash = { hash: "h", salt: "" };
  const category = (isLocked: boolean): Category => ({ id: "c", name: "Bank", position: 0, isLocked, createdAt: "", updatedAt: "" });
  it.each([
    ["lock off, password, a locked category", false, hash, [category(true)], true],
    ["lock on", true, hash, [category(true)], false],
    ["no locked category", false, hash, [category(false)], false],
    ["no password (lock flag alone has no effect)", true, null, [category(true)], false],
  ] as const)("%s", (_case, appLockEnabled, appPasswordHash, categories, offered) => {
    expect(offersCategoryLockRecovery({ ...defaultSecretsData(), appLockEnabled, appPasswordHash }, categories)).toBe(offered);
  });
});
