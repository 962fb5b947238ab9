import { CATEGORY_ICONS, categoryIconLabel } from "./categoryIcons";
import { CategoryIcon } from "./CategoryIcon";

export function IconPicker({ value, onChange }: { value: string | undefined; onChange: (icon: string | undefined) => void }) {
  const label = categoryIconLabel(value);
  return (
    <div className="field">
      <div className="icon-picker-heading">
        <span className="field-label">Icon</span>
        {value ? (
          <button type="button" className="link-button" onClick={() => onChange(undefined)}>
            clear
          </button>
        ) : null}
      </div>
      <div className="icon-picker-grid glass-inset" role="listbox" aria-label="Icon">
        {CATEGORY_ICONS.map((icon) => {
          const selected = icon.name === value;
          return (
            <button
              key={icon.name}
              type="button"
              role="option"
              aria-selected={selected}
              title={icon.label}
              aria-label={icon.label}
              className={`icon-picker-cell ${selected ? "is-selected" : ""}`}
              onClick={() => onChange(selected ? undefined : icon.name)}
            >
              <CategoryIcon name={icon.name} size={18} />
            </button>
          );
        })}
      </div>
      {value && label ? (
        <p className="icon-picker-selected">
          <CategoryIcon name={value} size={14} /> Selected: {label}
        </p>
      ) : null}
    </div>
  );
}
