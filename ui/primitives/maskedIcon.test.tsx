import { render, screen } from "@testing-library/react";
import { Link2, Star } from "lucide-react";
import { maskedIcon } from "./maskedIcon";

const ruleOf = (element: Element) =>
  [...document.styleSheets]
    .flatMap((sheet) => [...sheet.cssRules])
    .map((rule) => rule.cssText)
    .find((text) => text.startsWith(`.${element.classList[0]} `)) ?? "";

// Made as the page's modules make them, as they load.
const PinMark = maskedIcon(Star, { size: 14, filled: true, className: "link-pin-mark", label: "Pinned" });
const HostIcon = maskedIcon(Link2, { size: 12 });

describe("maskedIcon", () => {
  it("paints the library's drawing of the icon at its size, filled only when asked, named only when given a name", () => {
    const { container } = render(
      <p>
        <PinMark />
        <HostIcon />
      </p>,
    );
    const pin = screen.getByRole("img", { name: "Pinned" });
    expect(pin).toHaveClass("link-pin-mark");
    const pinRule = decodeURIComponent(ruleOf(pin));
    expect(pinRule).toContain("width: 14px");
    expect(pinRule).toContain('fill="#000"');
    expect(pinRule).toContain("M11.525 2.295"); // the star's own path

    const host = container.querySelector('[aria-hidden="true"]')!;
    expect(host).not.toBe(pin);
    const hostRule = decodeURIComponent(ruleOf(host));
    expect(hostRule).toContain("height: 12px");
    expect(hostRule).toContain('fill="none"');
    expect(hostRule).toContain('stroke="#000"');
  });
});
