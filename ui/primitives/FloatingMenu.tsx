import { useCallback, useEffect, useRef, useState, type ReactElement, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { placeMenu } from "./menuPlacement";
import "./primitives.css";

export interface FloatingMenuItem {
  label: ReactNode;
  icon?: ReactNode;
  action: () => void;
  selected?: boolean;
  disabled?: boolean;
  variant?: "danger";
}

export interface TriggerProps {
  ref: (el: HTMLElement | null) => void;
  toggle: () => void;
  open: boolean;
}

export interface FloatingMenuProps {
  // A control (wrapped so a click on it toggles the menu), or a render function that attaches
  // `ref` and calls `toggle` itself.
  trigger: ReactNode | ((props: TriggerProps) => ReactElement);
  items: FloatingMenuItem[];
  align?: "left" | "right";
}

export function FloatingMenu({ trigger, items, align = "right" }: FloatingMenuProps) {
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);
  const triggerRef = useRef<HTMLElement | null>(null);
  const menuRef = useRef<HTMLDivElement>(null);
  const open = position !== null;
  const close = useCallback(() => setPosition(null), []);

  const toggle = useCallback(() => {
    setPosition((current) => {
      if (current) return null;
      const rect = triggerRef.current?.getBoundingClientRect();
      if (!rect) return null;
      return placeMenu(rect, items.length, align, { width: window.innerWidth, height: window.innerHeight });
    });
  }, [items.length, align]);

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: MouseEvent) => {
      const target = event.target as Node;
      if (menuRef.current?.contains(target) || triggerRef.current?.contains(target)) return;
      close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") close();
    };
    document.addEventListener("mousedown", onPointer);
    document.addEventListener("keydown", onKey);
    window.addEventListener("resize", close);
    window.addEventListener("scroll", close, true);
    return () => {
      document.removeEventListener("mousedown", onPointer);
      document.removeEventListener("keydown", onKey);
      window.removeEventListener("resize", close);
      window.removeEventListener("scroll", close, true);
    };
  }, [open, close]);

  return (
    <>
      {typeof trigger === "function" ? (
        trigger({ ref: (el) => void (triggerRef.current = el), toggle, open })
      ) : (
        <span className="floating-menu-trigger" ref={(el) => {
          triggerRef.current = el;
        }} onClick={toggle}>
          {trigger}
        </span>
      )}
      {position
        ? createPortal(
            <div
              ref={menuRef}
              role="menu"
              className="floating-menu glass-menu animate-slide-down"
              style={{ left: position.left, top: position.top }}
            >
              {items.map((item, index) => (
                <button
                  key={index}
                  type="button"
                  role="menuitem"
                  className={`floating-menu-item ${item.selected ? "is-selected" : ""} ${item.variant === "danger" ? "is-danger" : ""}`}
                  aria-disabled={item.disabled || undefined}
                  disabled={item.disabled}
                  onClick={() => {
                    if (item.disabled) return;
                    item.action();
                    close();
                  }}
                >
                  {item.icon ? <span className="floating-menu-icon">{item.icon}</span> : null}
                  <span className="floating-menu-label">{item.label}</span>
                </button>
              ))}
            </div>,
            document.body,
          )
        : null}
    </>
  );
}
