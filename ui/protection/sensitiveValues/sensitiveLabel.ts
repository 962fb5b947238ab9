// Labels that hint at a secret default a field to sensitive. Substring matching is deliberate:
// "Passport" or "Bypass code" lean towards masking rather than leaking.
export const SENSITIVE_KEYWORDS = [
  "password",
  "pass",
  "token",
  "api key",
  "apikey",
  "secret",
  "otp",
  "2fa",
  "private key",
  "privatekey",
] as const;

export function isSensitiveLabel(label: string): boolean {
  const text = label.trim().toLowerCase();
  return SENSITIVE_KEYWORDS.some((keyword) => text.includes(keyword));
}
