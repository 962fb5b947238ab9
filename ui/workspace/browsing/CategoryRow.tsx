import { memo, useRef, useState } from "react";
import { ArrowDown, ArrowUp, KeyRound, Lock, LockOpen, MoreHorizontal, Pencil, Trash2 } from "lucide-react";
import type { Category } from "../../store/types";
import { CategoryIcon } from "../categories/CategoryIcon";
import { categoryMenuActions, isGeneral, type CategoryAction, type CategoryState } from "../categories/categoryRules";
import { ActionMenu, type ActionMenuItem } from "../menus/ActionMenu";
import { placeUnderButton } from "../menus/menuPosition";

const ACTION_ITEMS: Record<CategoryAction, Omit<ActionMenuItem, "onSelect" | "key">> = {
  rename: { label: "Rename", icon: <Pencil size={16} /> },
  lock: { label: "Lock Category", icon: <Lock size={16} /> },
  "remove-lock": { label: "Remove Lock", icon: <LockOpen size={16} /> },
  "set-lock": { label: "Set Lock", icon: <KeyRound size={16} /> },
  "move-up": { label: "Move Up", icon: <ArrowUp size={16} /> },
  "move-down": { label: "Move Down", icon: <ArrowDown size={16} /> },
  delete: { label: "Delete", icon: <Trash2 size={16} />, danger: true },
};

interface CategoryRowProps {
  category: Category;
  state: CategoryState;
  linkCount: number;
  selected: boolean;
  isFirst: boolean;
  isLast: boolean;
  onOpen: (category: Category) => void;
  onAction: (category: Category, action: CategoryAction) => void;
}

// Memoised with stable callbacks: a pin or an edit elsewhere draws the sidebar, not every row.
export const CategoryRow = memo(function CategoryRow({ category, state, linkCount, selected, isFirst, isLast, onOpen, onAction }: CategoryRowProps) {
  const actions = categoryMenuActions({
    isLocked: category.isLocked,
    isUnlocked: state === "open",
    isFirst,
    isLast,
    isGeneral: isGeneral(category),
  });
  const [menu, setMenu] = useState<{ left: number; top: number } | null>(null);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const subtitle =
    state === "closed" ? "Password protected" : state === "open" ? "Unlocked for this session" : `${linkCount} ${linkCount === 1 ? "link" : "links"}`;

  return (
    <div className={`category-row state-${state} ${selected ? "is-selected" : ""}`}>
      <button type="button" className="category-row-main" onClick={() => onOpen(category)} aria-current={selected || undefined}>
        <span className="category-row-icon">
          <CategoryIcon name={category.icon} size={17} />
        </span>
        <span className="category-row-text">
          <span className="category-row-name">{category.name}</span>
          <span className="category-row-subtitle">{subtitle}</span>
        </span>
        <span className={`badge category-badge badge-${state}`}>
          {state === "closed" ? "Lock" : state === "open" ? "On" : linkCount}
        </span>
      </button>
      <button
        ref={buttonRef}
        type="button"
        className="category-options"
        title="Category options"
        aria-label="Category options"
        aria-haspopup="menu"
        onClick={() => {
          if (menu) return setMenu(null);
          const rect = buttonRef.current!.getBoundingClientRect();
          setMenu(placeUnderButton(rect, actions.length, 6, { width: window.innerWidth, height: window.innerHeight }));
        }}
      >
        <MoreHorizontal size={16} />
      </button>
      {menu ? (
        <ActionMenu
          label={`Options for ${category.name}`}
          position={menu}
          anchor={buttonRef.current}
          closeOnResizeAndScroll
          onClose={() => setMenu(null)}
          items={actions.map((action) => ({ key: action, ...ACTION_ITEMS[action], onSelect: () => onAction(category, action) }))}
        />
      ) : null}
    </div>
  );
});
