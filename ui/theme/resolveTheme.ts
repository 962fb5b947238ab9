export type ResolvedTheme = "dark" | "light";

export const DARK_SCHEME_QUERY = "(prefers-color-scheme: dark)";

// "system" (and any value the page does not know) follows the system preference;
// a preference that cannot be queried counts as dark.
export function resolveTheme(choice: string, prefersDark: boolean | null): ResolvedTheme {
  if (choice === "dark" || choice === "light") return choice;
  return prefersDark === false ? "light" : "dark";
}

// The theme holder's input: "system" while the documents load, then the stored theme.
export function themeInput(loading: boolean, storedTheme: unknown): string {
  return loading || typeof storedTheme !== "string" || storedTheme === "" ? "system" : storedTheme;
}

export function queryPrefersDark(): boolean | null {
  try {
    if (typeof window.matchMedia !== "function") return null;
    return window.matchMedia(DARK_SCHEME_QUERY).matches;
  } catch {
    return null;
  }
}
