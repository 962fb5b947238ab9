import type { AppData, Profile, SecretsData, Settings } from "./types";

export function defaultProfile(): Profile {
  return { displayName: "", avatarLocalPath: "", onboardingCompleted: false };
}

export function defaultSettings(): Settings {
  return { theme: "system", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false };
}

export function defaultAppData(): AppData {
  return { profile: defaultProfile(), settings: defaultSettings(), categories: [], links: [] };
}

export function defaultSecretsData(): SecretsData {
  return {
    appPasswordHash: null,
    appLockEnabled: false,
    passwordHint: null,
    passwordLength: null,
    passwordCreatedAt: null,
    categoryPasswordHashes: {},
    sensitiveFieldValues: {},
    encryptionKeyId: "",
  };
}
