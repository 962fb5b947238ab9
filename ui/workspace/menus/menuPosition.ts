// Placement of the workspace's own menus (category options, link options, right-click).
export const OPTIONS_MENU_WIDTH = 208;
const ITEM_HEIGHT = 44;
const PADDING = 24;
const MARGIN = 8;

export interface Box {
  left: number;
  right: number;
  top: number;
  bottom: number;
}
export interface Viewport {
  width: number;
  height: number;
}

export function optionsMenuHeight(items: number): number {
  return items * ITEM_HEIGHT + PADDING;
}

// Right-aligned under the button, `gap` below it; above it when it would come within the
// margin of the window's bottom.
export function placeUnderButton(button: Box, items: number, gap: number, viewport: Viewport): { left: number; top: number } {
  const height = optionsMenuHeight(items);
  const left = Math.max(MARGIN, Math.min(button.right - OPTIONS_MENU_WIDTH, viewport.width - MARGIN - OPTIONS_MENU_WIDTH));
  let top = button.bottom + gap;
  if (top + height > viewport.height - MARGIN) top = Math.max(MARGIN, button.top - gap - height);
  return { left, top };
}

// At the pointer, moved back so the whole menu stays inside the margin.
export function placeAtPointer(x: number, y: number, items: number, viewport: Viewport): { left: number; top: number } {
  const height = optionsMenuHeight(items);
  return {
    left: Math.max(MARGIN, Math.min(x, viewport.width - MARGIN - OPTIONS_MENU_WIDTH)),
    top: Math.max(MARGIN, Math.min(y, viewport.height - MARGIN - height)),
  };
}
