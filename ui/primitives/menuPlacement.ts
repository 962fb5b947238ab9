// Where a floating menu opens, relative to its trigger and the window.
export const MENU_WIDTH = 224;
export const MENU_ITEM_HEIGHT = 46;
export const MENU_PADDING = 20;
export const MENU_GAP = 8;

export interface Rect {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

export function placeMenu(
  trigger: Rect,
  itemCount: number,
  align: "left" | "right",
  viewport: { width: number; height: number },
): { left: number; top: number } {
  const height = itemCount * MENU_ITEM_HEIGHT + MENU_PADDING;
  let left = align === "right" ? trigger.right - MENU_WIDTH : trigger.left;
  left = Math.min(left, viewport.width - MENU_GAP - MENU_WIDTH);
  left = Math.max(left, MENU_GAP);
  let top = trigger.bottom + MENU_GAP;
  if (top + height > viewport.height - MENU_GAP) {
    top = Math.max(trigger.top - MENU_GAP - height, MENU_GAP);
  }
  return { left, top };
}
