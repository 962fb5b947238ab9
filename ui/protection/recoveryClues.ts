// Formatting of the recovery countdown and of the password clues, and when the settings offer them.
import type { Category, SecretsData } from "../store/types";
import { lockApplies, passwordExists } from "./passwordRules";

const pad2 = (n: number) => String(n).padStart(2, "0");

// Unlock screen: 1:00, 0:59 … 0:01.
export function formatClockCountdown(seconds: number): string {
  return `${Math.floor(seconds / 60)}:${pad2(seconds % 60)}`;
}

// Settings: 1:00, then 59s … 1s.
export function formatShortCountdown(seconds: number): string {
  return seconds >= 60 ? formatClockCountdown(seconds) : `${seconds}s`;
}

export function formatClueDate(timestamp: string, locale?: string): string {
  try {
    const date = new Date(timestamp);
    if (Number.isNaN(date.getTime())) return "Unknown";
    return date.toLocaleDateString(locale, { year: "numeric", month: "short", day: "numeric" });
  } catch {
    return "Unknown";
  }
}

export interface PasswordClues {
  hint: string | null;
  length: number | null;
  createdAt: string | null;
}

export function cluesOf(secrets: { passwordHint: unknown; passwordLength: unknown; passwordCreatedAt: unknown }): PasswordClues {
  return {
    hint: typeof secrets.passwordHint === "string" && secrets.passwordHint !== "" ? secrets.passwordHint : null,
    length: typeof secrets.passwordLength === "number" ? secrets.passwordLength : null,
    createdAt: typeof secrets.passwordCreatedAt === "string" && secrets.passwordCreatedAt !== "" ? secrets.passwordCreatedAt : null,
  };
}

// The Security section's "Forgot Password?" row: for someone whose app lock is off but who
// cannot open a locked category.
export function offersCategoryLockRecovery(secrets: SecretsData, categories: readonly Category[]): boolean {
  return !lockApplies(secrets) && passwordExists(secrets) && categories.some((category) => category.isLocked === true);
}
