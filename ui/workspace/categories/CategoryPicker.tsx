import { useEffect, useId, useRef, useState } from "react";
import { ChevronDown } from "lucide-react";
import type { Category } from "../../store/types";
import { CategoryIcon } from "./CategoryIcon";
import { CategoryOption } from "./CategoryOption";

interface CategoryPickerProps {
  categories: Category[];
  value: string;
  onChange: (id: string) => void;
  label?: string;
}

const SEARCH_FROM = 6;

export function CategoryPicker({ categories, value, onChange, label }: CategoryPickerProps) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const rootRef = useRef<HTMLDivElement>(null);
  const labelId = useId();
  const chosen = categories.find((c) => c.id === value);

  const close = () => {
    setOpen(false);
    setQuery("");
  };

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) close();
    };
    // Capture, so Escape closes the list before the surrounding dialog sees it.
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        event.stopPropagation();
        close();
      }
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey, true);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey, true);
    };
  }, [open]);

  const needle = query.toLowerCase();
  const listed = /\S/.test(query) ? categories.filter((c) => c.name.toLowerCase().includes(needle)) : categories;

  return (
    <div className="field cat-picker" ref={rootRef}>
      {label ? (
        <span className="field-label" id={labelId}>
          {label}
        </span>
      ) : null}
      <button
        type="button"
        className={`cat-picker-button glass-inset ${open ? "is-open" : ""}`}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-describedby={label ? labelId : undefined}
        onClick={() => (open ? close() : setOpen(true))}
      >
        {chosen ? (
          <span className="cat-picker-value">
            <CategoryIcon name={chosen.icon} size={16} />
            {chosen.name}
          </span>
        ) : (
          <span className="cat-picker-placeholder">Select category...</span>
        )}
        <ChevronDown size={16} className="cat-picker-chevron" aria-hidden />
      </button>
      {open ? (
        <div className="cat-picker-list glass-menu animate-slide-down">
          {categories.length >= SEARCH_FROM ? (
            <input
              className="cat-picker-search"
              placeholder="Search categories..."
              value={query}
              autoFocus
              onChange={(event) => setQuery(event.target.value)}
              onKeyDown={(event) => {
                // Enter here filters; it must not submit the surrounding form.
                if (event.key === "Enter") {
                  event.preventDefault();
                  event.stopPropagation();
                }
              }}
            />
          ) : null}
          <div className="cat-picker-options" role="listbox">
            {listed.length === 0 ? <p className="cat-picker-empty">No categories found</p> : null}
            {listed.map((category) => {
              const selected = category.id === value;
              return (
                <CategoryOption
                  key={category.id}
                  category={category}
                  selected={selected}
                  locked={!selected && category.isLocked}
                  onChoose={() => {
                    onChange(category.id);
                    close();
                  }}
                />
              );
            })}
          </div>
        </div>
      ) : null}
    </div>
  );
}
