import { truncateText } from "./truncateText";

it.each([
  ["short", 10, "short"],
  ["exactly10!", 10, "exactly10!"],
  ["cut here and more", 8, "cut here…"],
  ["trailing  blanks go", 10, "trailing…"],
])("%j at %i → %j", (text, max, expected) => {
  expect(truncateText(text, max)).toBe(expected);
});
