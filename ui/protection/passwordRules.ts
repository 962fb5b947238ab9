// The shared password: how it is set and how a typed entry is checked.
import { hashPassword, verifyPassword } from "../store/host";
import type { SecretsData } from "../store/types";

export const MIN_PASSWORD_LENGTH = 4;
export const SHORT_PASSWORD_MESSAGE = "Password must be at least 4 characters";
export const MISMATCH_MESSAGE = "Passwords do not match";

// A prompt counts an entry as empty only when nothing at all was typed: a password made of
// spaces is a valid password and must stay usable at every prompt.
export function isEmptyEntry(text: string): boolean {
  return text.length === 0;
}

export function isTooShort(password: string): boolean {
  return password.length < MIN_PASSWORD_LENGTH;
}

export function normalizeHint(hint: string): string | null {
  const trimmed = hint.trim();
  return trimmed === "" ? null : trimmed;
}

export type PasswordFields = Pick<SecretsData, "appPasswordHash" | "passwordHint" | "passwordLength" | "passwordCreatedAt">;

// The members that one change of the secrets sets together when the password is set.
export function passwordFieldsFromHash(hash: string, password: string, hint: string, now: string): PasswordFields {
  return {
    appPasswordHash: { hash, salt: "" },
    passwordHint: normalizeHint(hint),
    passwordLength: password.length,
    passwordCreatedAt: now,
  };
}

export function withNewPassword(secrets: SecretsData, hash: string, password: string, hint: string, now: string): SecretsData {
  return { ...secrets, ...passwordFieldsFromHash(hash, password, hint, now) };
}

// Where one message serves both fields: the first failure wins.
export function newPasswordError(password: string, confirmation: string): string | null {
  if (isTooShort(password)) return SHORT_PASSWORD_MESSAGE;
  if (password !== confirmation) return MISMATCH_MESSAGE;
  return null;
}

export async function newPasswordFields(password: string, hint: string, now: string): Promise<PasswordFields> {
  return passwordFieldsFromHash(await hashPassword(password), password, hint, now);
}

export function passwordExists(secrets: SecretsData): boolean {
  return secrets.appPasswordHash !== null && secrets.appPasswordHash !== undefined;
}

export function lockApplies(secrets: SecretsData): boolean {
  return secrets.appLockEnabled === true && passwordExists(secrets);
}

// The typed text goes to the host as it is: never trimmed.
export async function checkPassword(typed: string, secrets: SecretsData): Promise<boolean> {
  if (!secrets.appPasswordHash) throw new Error("No password is set");
  return verifyPassword(typed, secrets.appPasswordHash.hash);
}
