import { useEffect, useRef, type ReactNode } from "react";
import { createPortal } from "react-dom";

export interface ActionMenuItem {
  key: string;
  label: string;
  icon: ReactNode;
  danger?: boolean;
  onSelect: () => void;
}

interface ActionMenuProps {
  position: { left: number; top: number };
  items: ActionMenuItem[];
  onClose: () => void;
  // Button menus also close on resize and scroll; the right-click menu does not.
  closeOnResizeAndScroll: boolean;
  label: string;
  // A press on the control that toggles the menu is left to that control.
  anchor?: HTMLElement | null;
}

export function ActionMenu({ position, items, onClose, closeOnResizeAndScroll, label, anchor }: ActionMenuProps) {
  const ref = useRef<HTMLDivElement>(null);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;
  const anchorRef = useRef(anchor);
  anchorRef.current = anchor;

  useEffect(() => {
    const close = () => closeRef.current();
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!ref.current?.contains(target) && !anchorRef.current?.contains(target)) close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") return close();
      if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
      const items = [...(ref.current?.querySelectorAll<HTMLElement>("[role=menuitem]") ?? [])];
      if (items.length === 0) return;
      event.preventDefault();
      const at = items.indexOf(document.activeElement as HTMLElement);
      const step = event.key === "ArrowDown" ? 1 : -1;
      items[(at + step + items.length) % items.length].focus();
    };
    document.addEventListener("mousedown", onPress, true);
    document.addEventListener("keydown", onKey);
    if (closeOnResizeAndScroll) {
      window.addEventListener("resize", close);
      window.addEventListener("scroll", close, true);
    }
    ref.current?.querySelector<HTMLElement>("[role=menuitem]")?.focus();
    return () => {
      document.removeEventListener("mousedown", onPress, true);
      document.removeEventListener("keydown", onKey);
      window.removeEventListener("resize", close);
      window.removeEventListener("scroll", close, true);
    };
  }, [closeOnResizeAndScroll]);

  return createPortal(
    <div
      ref={ref}
      role="menu"
      aria-label={label}
      className="ws-menu glass-menu animate-slide-down"
      style={{ left: position.left, top: position.top }}
      // React events bubble out of portals: keep them from reaching the card behind.
      onContextMenu={(event) => {
        event.preventDefault();
        event.stopPropagation();
      }}
      onClick={(event) => event.stopPropagation()}
    >
      {items.map((item) => (
        <button
          key={item.key}
          type="button"
          role="menuitem"
          className={`ws-menu-item ${item.danger ? "is-danger" : ""}`}
          onClick={(event) => {
            event.stopPropagation();
            onClose();
            item.onSelect();
          }}
        >
          <span className="ws-menu-icon">{item.icon}</span>
          <span>{item.label}</span>
        </button>
      ))}
    </div>,
    document.body,
  );
}
