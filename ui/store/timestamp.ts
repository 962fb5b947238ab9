// ISO 8601 in UTC with milliseconds: 24 characters ending in "Z".
export function nowTimestamp(): string {
  return new Date().toISOString();
}
