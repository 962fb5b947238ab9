import { link } from "./testLinks";
import { recordSplice } from "./recordSplice";

describe("recordSplice", () => {
  const [a, b, c, d, e] = ["A", "B", "C", "D", "E"].map((name) => link(name));
  it.each([
    ["one replaced", [a, b, c], [a, d, c], { at: 1, removed: 1, added: 1 }],
    ["the last replaced", [a, b], [a, d], { at: 1, removed: 1, added: 1 }],
    ["the first removed", [a, b, c], [b, c], { at: 0, removed: 1, added: 0 }],
    ["the last removed", [a, b, c], [a, b], { at: 2, removed: 1, added: 0 }],
    ["the only one removed", [a], [], { at: 0, removed: 1, added: 0 }],
    ["added at the end", [a, b], [a, b, c], { at: 2, removed: 0, added: 1 }],
    ["added in the middle", [a, c], [a, b, c], { at: 1, removed: 0, added: 1 }],
    ["added to none", [], [a], { at: 0, removed: 0, added: 1 }],
    ["two replaced", [a, b, c], [d, b, e], null],
    ["one removed and another added elsewhere", [a, b, c], [b, c, d], null],
    ["two removed", [a, b, c], [a], null],
    ["two added", [a], [a, b, c], null],
    ["two swapped", [a, b, c], [b, a, c], null],
    ["the same records", [a, b], [a, b], null],
  ])("%s", (_name, before, after, splice) => {
    expect(recordSplice(before, after)).toEqual(splice);
  });
});
