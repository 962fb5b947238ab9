import { mergeAppData, mergeSecretsData } from "./merge";
import { defaultAppData, defaultSecretsData } from "./defaults";

describe("merging loaded documents over the defaults", () => {
  it("gives fresh defaults for a missing or non-object document", () => {
    for (const loaded of [null, undefined, 42, "text", [1, 2]]) {
      expect(mergeAppData(loaded)).toEqual(defaultAppData());
      expect(mergeSecretsData(loaded)).toEqual(defaultSecretsData());
    }
    const a = mergeAppData(null);
    a.profile.displayName = "changed";
    expect(mergeAppData(null).profile.displayName).toBe("");
  });

  it("fills missing profile and settings fields and keeps what the document has", () => {
    const merged = mergeAppData({ profile: { displayName: "Ada" }, settings: { theme: "dark" } });
    expect(merged.profile).toEqual({ displayName: "Ada", avatarLocalPath: "", onboardingCompleted: false });
    expect(merged.settings).toEqual({ theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false });
    expect(merged.categories).toEqual([]);
    expect(merged.links).toEqual([]);
  });

  it("keeps unknown keys at the top level and inside profile and settings, and unknown values as read", () => {
    const merged = mergeAppData({
      extra: { a: 1 },
      profile: { displayName: "x", mood: "calm" },
      settings: { theme: "sepia", density: 3 },
      links: [{ id: "l", custom: true }],
    });
    expect(merged.extra).toEqual({ a: 1 });
    expect(merged.profile.mood).toBe("calm");
    expect(merged.settings).toMatchObject({ theme: "sepia", density: 3, cardSize: "md" });
    expect(merged.links).toEqual([{ id: "l", custom: true }]);
  });

  it("takes nested secrets maps whole and keeps unknown secrets keys", () => {
    const merged = mergeSecretsData({ sensitiveFieldValues: { f: { ciphertext: "c", nonce: "n" } }, future: 1 });
    expect(merged.sensitiveFieldValues).toEqual({ f: { ciphertext: "c", nonce: "n" } });
    expect(merged.appPasswordHash).toBeNull();
    expect(merged.encryptionKeyId).toBe("");
    expect(merged.future).toBe(1);
  });
});
