import { createElement, memo } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import type { LucideIcon } from "lucide-react";

export interface MaskedIconOptions {
  size: number;
  // The shape filled as well as stroked, as where the page's style fills the icon.
  filled?: boolean;
  className?: string;
  // Its name for assistive technology; unnamed icons are hidden from it.
  label?: string;
}

let sheet: CSSStyleSheet | null = null;
let made = 0;

// The icon's markup as the library draws it, in black, for a mask.
function maskImage(icon: LucideIcon, { size, filled }: MaskedIconOptions): string {
  const holder = document.createElement("div");
  const root = createRoot(holder);
  flushSync(() => root.render(createElement(icon, { size, color: "#000", fill: filled ? "#000" : "none" })));
  const markup = new XMLSerializer().serializeToString(holder.firstElementChild!);
  root.unmount();
  return `url("data:image/svg+xml,${encodeURIComponent(markup)}")`;
}

function ruleFor(icon: LucideIcon, options: MaskedIconOptions): string {
  if (!sheet) {
    const style = document.createElement("style");
    document.head.appendChild(style);
    sheet = style.sheet!;
  }
  const name = `masked-icon-${++made}`;
  const { size } = options;
  const mask = `${maskImage(icon, options)} center / contain no-repeat`;
  // The prefixed form for WebKitGTK releases from before the standard one.
  sheet.insertRule(
    `.${name} { display: inline-block; flex: none; width: ${size}px; height: ${size}px; ` +
      `background-color: currentColor; -webkit-mask: ${mask}; mask: ${mask}; }`,
  );
  return name;
}

// An icon painted in the text's colour through a mask of its drawing: one element without
// children, for the icons a list mounts many times over (a card's marks). As SVG elements, the
// three icons of a card were about a third of a search keystroke's work at 10 000 links; a copy
// of the same elements made at once saved nothing. The drawing is made when the module loads:
// drawing needs React to be idle, which it is not while it commits.
export function maskedIcon(icon: LucideIcon, options: MaskedIconOptions) {
  const className = [ruleFor(icon, options), options.className].filter(Boolean).join(" ");
  const { label } = options;
  return memo(function MaskedIcon() {
    return label ? <span className={className} role="img" aria-label={label} /> : <span className={className} aria-hidden />;
  });
}
