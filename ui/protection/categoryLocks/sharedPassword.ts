// The shared password as the category flows set it, on top of the common password rules.
import type { SecretsData } from "../../store/types";
import { MISMATCH_MESSAGE, SHORT_PASSWORD_MESSAGE, isTooShort, passwordFieldsFromHash } from "../passwordRules";

export { isEmptyEntry } from "../passwordRules";

export const HINT_PLACEHOLDER = 'e.g. "My pet\'s name + birth year"';

export function newPasswordError(password: string, confirmation: string): string | null {
  if (isTooShort(password)) return SHORT_PASSWORD_MESSAGE;
  if (password !== confirmation) return MISMATCH_MESSAGE;
  return null;
}

export function withNewPassword(secrets: SecretsData, hash: string, password: string, hint: string, timestamp: string): SecretsData {
  return { ...secrets, ...passwordFieldsFromHash(hash, password, hint, timestamp) };
}
