import { createMemoryHost } from "../store/memoryTransport";
import { setTransport } from "../store/transport";
import { isEmptyEntry, isTooShort, lockApplies, newPasswordFields, normalizeHint } from "./passwordRules";
import { defaultSecretsData } from "../store/defaults";

describe("password rules", () => {
  it.each([
    ["abc", true],
    ["abcd", false],
    ["    ", false],
    ["🔑🔑", false], // two surrogate pairs are four UTF-16 code units
  ])("%j too short: %s", (password, short) => {
    expect(isTooShort(password)).toBe(short);
  });

  it("counts only a truly empty entry as empty, so a password of spaces stays usable", () => {
    expect(isEmptyEntry("")).toBe(true);
    expect(isEmptyEntry("    ")).toBe(false);
  });

  it.each([
    ["  my pet  ", "my pet"],
    ["   ", null],
    ["", null],
  ])("hint %j → %j", (hint, stored) => expect(normalizeHint(hint)).toBe(stored));

  it("sets hash, hint, untrimmed length and date together", async () => {
    setTransport(createMemoryHost().transport);
    const fields = await newPasswordFields(" pw  ", "  hint ", "2026-01-01T00:00:00.000Z");
    expect(fields).toEqual({
      appPasswordHash: { hash: "hash: pw  ", salt: "" },
      passwordHint: "hint",
      passwordLength: 5,
      passwordCreatedAt: "2026-01-01T00:00:00.000Z",
    });
  });

  it("the lock applies only with the flag and a password", () => {
    const hash = { hash: "h", salt: "" };
    expect(lockApplies({ ...defaultSecretsData(), appLockEnabled: true, appPasswordHash: hash })).toBe(true);
    expect(lockApplies({ ...defaultSecretsData(), appLockEnabled: true })).toBe(false);
    expect(lockApplies({ ...defaultSecretsData(), appPasswordHash: hash })).toBe(false);
  });
});
