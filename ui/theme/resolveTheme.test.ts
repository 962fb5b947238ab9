import { resolveTheme } from "./resolveTheme";

it.each([
  ["dark", false, "dark"],
  ["light", true, "light"],
  ["system", true, "dark"],
  ["system", false, "light"],
  ["system", null, "dark"],
  ["sepia", false, "light"],
] as const)("%s with a dark preference of %s → %s", (choice, prefersDark, resolved) => {
  expect(resolveTheme(choice, prefersDark)).toBe(resolved);
});
