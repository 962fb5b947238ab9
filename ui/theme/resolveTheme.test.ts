import { resolveTheme, themeInput } from "./resolveTheme";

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

it.each([
  [true, "dark", "system"],
  [false, "dark", "dark"],
  [false, "sepia", "sepia"],
  [false, "", "system"],
  [false, undefined, "system"],
] as const)("theme input while loading %s with stored %j → %s", (loading, stored, input) => {
  expect(themeInput(loading, stored)).toBe(input);
});
