import { Check, Lock } from "lucide-react";
import type { Category } from "../../store/types";
import { CategoryIcon } from "./CategoryIcon";

interface CategoryOptionProps {
  category: Category;
  selected: boolean;
  // Whether this list marks the category as locked; each list has its own rule.
  locked: boolean;
  onChoose: () => void;
}

// One category in a list to choose from: the link editor's picker and the move dialog.
export function CategoryOption({ category, selected, locked, onChoose }: CategoryOptionProps) {
  return (
    <button type="button" role="option" aria-selected={selected} className={`category-option ${selected ? "is-selected" : ""}`} onClick={onChoose}>
      <CategoryIcon name={category.icon} size={16} />
      <span className="category-option-name">{category.name}</span>
      {locked ? <Lock size={14} aria-label="Locked" className="category-option-lock" /> : null}
      {selected ? <Check size={16} aria-label="Selected" /> : null}
    </button>
  );
}
