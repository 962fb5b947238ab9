import { placeAtPointer, placeUnderButton } from "./menuPosition";

const viewport = { width: 1200, height: 750 };
const button = (left: number, top: number) => ({ left, right: left + 30, top, bottom: top + 30 });

describe("options menu placement (7 items: 332 px high)", () => {
  it.each([
    ["right-aligned under the button with the gap", button(500, 100), 4, { left: 322, top: 134 }],
    ["the category gap", button(500, 100), 6, { left: 322, top: 136 }],
    ["kept 8 px inside the left edge", button(0, 100), 4, { left: 8, top: 134 }],
    ["above the button near the bottom", button(500, 400), 4, { left: 322, top: 64 }],
  ])("%s", (_, box, gap, expected) => {
    expect(placeUnderButton(box, 7, gap, viewport)).toEqual(expected);
  });

  it("never goes above the top margin", () => {
    expect(placeUnderButton(button(500, 300), 7, 4, { width: 1200, height: 500 })).toEqual({ left: 322, top: 8 });
  });

  it("the right-click menu is pulled back inside the window", () => {
    expect(placeAtPointer(100, 100, 7, viewport)).toEqual({ left: 100, top: 100 });
    expect(placeAtPointer(1190, 740, 7, viewport)).toEqual({ left: 984, top: 410 });
  });
});
