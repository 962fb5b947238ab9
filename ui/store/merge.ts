// Laying loaded documents over the defaults. Unknown keys survive so they are written back.
import { defaultAppData, defaultProfile, defaultSecretsData, defaultSettings } from "./defaults";
import type { AppData, SecretsData } from "./types";

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export function mergeAppData(loaded: unknown): AppData {
  if (!isPlainObject(loaded)) return defaultAppData();
  const merged = { ...defaultAppData(), ...loaded } as AppData;
  merged.profile = { ...defaultProfile(), ...(isPlainObject(loaded.profile) ? loaded.profile : {}) };
  merged.settings = { ...defaultSettings(), ...(isPlainObject(loaded.settings) ? loaded.settings : {}) };
  return merged;
}

export function mergeSecretsData(loaded: unknown): SecretsData {
  if (!isPlainObject(loaded)) return defaultSecretsData();
  return { ...defaultSecretsData(), ...loaded } as SecretsData;
}
