// How a typed address is completed, whether it is an address at all, and which host it names.

const SCHEME_WITH_SLASHES = /^[A-Za-z][A-Za-z0-9+.-]*:\/\//;
const LOOPBACK = /^(localhost|127\.0\.0\.1|\[::1\])(:\d+)?/;

export function normalizeUrl(text: string): string {
  const trimmed = text.trim();
  if (trimmed === "") return "";
  if (SCHEME_WITH_SLASHES.test(trimmed)) return trimmed;
  if (LOOPBACK.test(trimmed)) return `http://${trimmed}`;
  return `https://${trimmed}`;
}

function parse(text: string): URL | null {
  const normalized = normalizeUrl(text);
  if (normalized === "") return null;
  try {
    return new URL(normalized);
  } catch {
    return null;
  }
}

export function isValidUrl(text: string): boolean {
  return parse(text) !== null;
}

export function hostnameOf(text: string): string {
  const url = parse(text);
  return url ? url.hostname : text;
}
