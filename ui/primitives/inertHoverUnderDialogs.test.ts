import postcss from "postcss";
import { inertHoverUnderDialogs } from "./inertHoverUnderDialogs";

const GUARD = ":not(body.dialog-open > #root *)";

it("keeps every hover rule of the page from matching beneath an open dialog, and nothing else", async () => {
  const css = [
    ".card:hover { color: red }",
    ".btn:hover:not(:disabled), .btn:focus-visible { color: red }",
    ".row:hover .row-actions { opacity: 1 }",
    ".a:hover .b:hover { color: red }",
    ".hovering, .x[data-hover] { color: red }",
    "::-webkit-scrollbar-thumb:hover { color: red }",
    ".card:hover::after, .list:hover > ::-webkit-scrollbar-thumb:hover { opacity: 0 }",
    "@media (min-width: 640px) { .card:hover { color: blue } }",
  ].join("\n");
  const { root } = await postcss([inertHoverUnderDialogs]).process(css, { from: undefined });
  const selectors: string[] = [];
  root.walkRules((rule) => void selectors.push(rule.selector));
  expect(selectors).toEqual([
    `.card:hover${GUARD}`,
    `.btn:hover${GUARD}:not(:disabled), .btn:focus-visible`,
    `.row:hover${GUARD} .row-actions`,
    `.a:hover${GUARD} .b:hover${GUARD}`,
    ".hovering, .x[data-hover]",
    "::-webkit-scrollbar-thumb:hover",
    `.card:hover${GUARD}::after, .list:hover${GUARD} > ::-webkit-scrollbar-thumb:hover`,
    `.card:hover${GUARD}`,
  ]);
});
