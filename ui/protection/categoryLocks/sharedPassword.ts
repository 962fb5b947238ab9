// The shared password as category locks set and check it.
import type { SecretsData } from "../../store/types";

export const HINT_PLACEHOLDER = 'e.g. "My pet\'s name + birth year"';

export function newPasswordError(password: string, confirmation: string): string | null {
  if (password.length < 4) return "Password must be at least 4 characters";
  if (password !== confirmation) return "Passwords do not match";
  return null;
}

// The password is counted as typed (not trimmed); the hint is trimmed, empty becomes null.
export function withNewPassword(secrets: SecretsData, hash: string, password: string, hint: string, timestamp: string): SecretsData {
  return {
    ...secrets,
    appPasswordHash: { hash, salt: "" },
    passwordHint: hint.trim() || null,
    passwordLength: password.length,
    passwordCreatedAt: timestamp,
  };
}
