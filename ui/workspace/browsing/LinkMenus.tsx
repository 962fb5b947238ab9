import { useRef, useState, type MouseEvent as ReactMouseEvent } from "react";
import { Copy, ExternalLink, FolderInput, Info, MoreHorizontal, Pencil, Pin, PinOff, Trash2 } from "lucide-react";
import type { Link } from "../../store/types";
import { maskedIcon } from "../../primitives/maskedIcon";
import { ActionMenu, type ActionMenuItem } from "../menus/ActionMenu";
import { placeAtPointer, placeUnderButton } from "../menus/menuPosition";
import type { OnLinkAction } from "./linkActions";

const ICON = 16;
const OptionsIcon = maskedIcon(MoreHorizontal, { size: 16 });

export function linkMenuItems(link: Link, onAction: OnLinkAction): ActionMenuItem[] {
  return [
    { key: "view-detail", label: "View Details", icon: <Info size={ICON} />, onSelect: () => onAction("view-detail", link) },
    { key: "open", label: "Open", icon: <ExternalLink size={ICON} />, onSelect: () => onAction("open", link) },
    { key: "copy-url", label: "Copy URL", icon: <Copy size={ICON} />, onSelect: () => onAction("copy-url", link) },
    { key: "edit", label: "Edit", icon: <Pencil size={ICON} />, onSelect: () => onAction("edit", link) },
    { key: "move", label: "Move to...", icon: <FolderInput size={ICON} />, onSelect: () => onAction("move", link) },
    link.pinned
      ? { key: "unpin", label: "Unpin", icon: <PinOff size={ICON} />, onSelect: () => onAction("unpin", link) }
      : { key: "pin", label: "Pin", icon: <Pin size={ICON} />, onSelect: () => onAction("pin", link) },
    { key: "delete", label: "Delete", icon: <Trash2 size={ICON} />, danger: true, onSelect: () => onAction("delete", link) },
  ];
}

type MenuState = { left: number; top: number; fromButton: boolean } | null;
const viewport = () => ({ width: window.innerWidth, height: window.innerHeight });

// Pointer and keyboard behaviour shared by cards and rows: click, Enter or Space opens the
// link; the options button or a right-click shows the seven actions.
export function useLinkInteractions(link: Link, onAction: OnLinkAction) {
  const [menu, setMenu] = useState<MenuState>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const items = linkMenuItems(link, onAction);

  const surface = {
    role: "button",
    tabIndex: 0,
    onClick: () => onAction("open", link),
    onKeyDown: (event: React.KeyboardEvent) => {
      if (event.target !== event.currentTarget) return;
      if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        onAction("open", link);
      }
    },
    onContextMenu: (event: ReactMouseEvent) => {
      event.preventDefault();
      setMenu({ ...placeAtPointer(event.clientX, event.clientY, items.length, viewport()), fromButton: false });
    },
  };

  const optionsButton = (
    <button
      ref={buttonRef}
      type="button"
      className="link-options"
      title="Link options"
      aria-label="Link options"
      aria-haspopup="menu"
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => {
        event.stopPropagation();
        if (menu) return setMenu(null);
        const rect = buttonRef.current!.getBoundingClientRect();
        setMenu({ ...placeUnderButton(rect, items.length, 4, viewport()), fromButton: true });
      }}
    >
      <OptionsIcon />
    </button>
  );

  const menuElement = menu ? (
    <ActionMenu
      label={`Actions for ${link.name}`}
      position={menu}
      items={items}
      closeOnResizeAndScroll={menu.fromButton}
      anchor={menu.fromButton ? buttonRef.current : null}
      onClose={() => setMenu(null)}
    />
  ) : null;

  return { surface, optionsButton, menuElement };
}
