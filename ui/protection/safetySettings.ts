// The settings members for copied secrets and locking when away. Older documents lack them,
// so every reader falls back to the default, and nothing is written just to add them.
// A stored number outside the offered choices is honoured as it is.
import type { Settings } from "../store/types";

export interface Choice {
  value: number;
  label: string;
}

export const CLEAR_CLIPBOARD_MEMBER = "clearClipboardAfterSeconds";
export const AUTO_LOCK_MEMBER = "autoLockMinutes";
export const SCREEN_LOCK_MEMBER = "lockOnScreenLock";

export const DEFAULT_CLEAR_CLIPBOARD_SECONDS = 30;

// 0 means Off / Never.
export const CLEAR_CLIPBOARD_CHOICES: readonly Choice[] = [
  { value: 0, label: "Off" },
  { value: 15, label: "15 s" },
  { value: 30, label: "30 s" },
  { value: 60, label: "60 s" },
  { value: 120, label: "2 min" },
];

export const AUTO_LOCK_CHOICES: readonly Choice[] = [
  { value: 0, label: "Never" },
  { value: 1, label: "after 1 minute" },
  { value: 5, label: "after 5 minutes" },
  { value: 15, label: "after 15 minutes" },
  { value: 60, label: "after 60 minutes" },
];

function duration(settings: Settings, member: string, fallback: number): number {
  const value = settings[member];
  return typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : fallback;
}

export function clearClipboardSeconds(settings: Settings): number {
  return duration(settings, CLEAR_CLIPBOARD_MEMBER, DEFAULT_CLEAR_CLIPBOARD_SECONDS);
}

export function autoLockMinutes(settings: Settings): number {
  return duration(settings, AUTO_LOCK_MEMBER, 0);
}

export function locksWithScreen(settings: Settings): boolean {
  return settings[SCREEN_LOCK_MEMBER] === true;
}

// The offered choices, plus the stored value when a document holds one they do not list.
export function choicesWith(choices: readonly Choice[], current: number, unit: string): readonly Choice[] {
  if (choices.some((c) => c.value === current)) return choices;
  return [...choices, { value: current, label: `${current} ${unit}` }];
}
