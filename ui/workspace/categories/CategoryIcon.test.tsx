import { render } from "@testing-library/react";
import { CategoryIcon } from "./CategoryIcon";

// lucide marks each glyph's element with its own name.
const glyphClass = (name?: string) => render(<CategoryIcon name={name} />).container.querySelector("svg")?.getAttribute("class");

describe("category icon", () => {
  it.each([
    ["a stored name", "Briefcase", "lucide-briefcase"],
    ["no name", undefined, "lucide-folder"],
    ["a name outside the table", "Spaceship", "lucide-folder"],
    ["a name that is a property of every object", "constructor", "lucide-folder"],
    ["another such name", "toString", "lucide-folder"],
  ])("%s", (_case, name, expected) => {
    expect(glyphClass(name)).toContain(expected);
  });
});
