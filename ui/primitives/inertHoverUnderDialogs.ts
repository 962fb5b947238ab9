// A build step for the page's stylesheets: no hover rule matches inside the page while a dialog
// is open. The page is blurred beneath the dialog by a filter painted in software, and the
// element under the pointer when the dialog opened stays hovered until the pointer moves; its
// change then painted the whole blur again, frames of 150–400 ms. Beneath the backdrop nothing
// can be hovered anyway, so the page is drawn unhovered once, in the frame that blurs it.
import { DIALOG_OPEN_CLASS } from "./dialogOpenMark";

const HOVER = /:hover(?![\w-])/;
const EVERY_HOVER = new RegExp(HOVER.source, "g");
const BENEATH_A_DIALOG = `:not(body.${DIALOG_OPEN_CLASS} > #root *)`;

// One selector of a list. The condition belongs to the element hovered, so it is added to each
// `:hover` that follows no pseudo-element of its own compound (`.card:hover::after` takes it;
// a scrollbar thumb's `::-webkit-scrollbar-thumb:hover` cannot, and stays as it is).
export function inertHoverSelector(selector: string): string {
  return selector.replace(EVERY_HOVER, (hover, at: number) => {
    const compound = selector.slice(0, at).split(/[\s>+~]/).at(-1) ?? "";
    return compound.includes("::") ? hover : `${hover}${BENEATH_A_DIALOG}`;
  });
}

interface StyleRule {
  selectors: string[];
}

export const inertHoverUnderDialogs = {
  postcssPlugin: "inert-hover-under-dialogs",
  Rule(rule: StyleRule) {
    if (!rule.selectors.some((selector) => HOVER.test(selector))) return;
    rule.selectors = rule.selectors.map(inertHoverSelector);
  },
};
