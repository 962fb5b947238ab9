import { useId, type ReactNode } from "react";
import "./primitives.css";

export interface ToggleProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  disabled?: boolean;
  label?: ReactNode;
  description?: ReactNode;
  id?: string;
  "aria-label"?: string;
}

export function Toggle({ checked, onChange, disabled, label, description, id, ...rest }: ToggleProps) {
  const autoId = useId();
  const toggleId = id ?? autoId;
  const control = (
    <button
      id={toggleId}
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={rest["aria-label"]}
      aria-labelledby={label && !rest["aria-label"] ? `${toggleId}-label` : undefined}
      aria-describedby={description ? `${toggleId}-desc` : undefined}
      disabled={disabled}
      className={`toggle ${checked ? "is-on" : ""}`}
      onClick={() => {
        if (!disabled) onChange(!checked);
      }}
    >
      <span className="toggle-thumb" />
    </button>
  );
  if (!label && !description) return control;
  return (
    <div className={`toggle-row ${disabled ? "is-disabled" : ""}`}>
      <div className="toggle-text">
        {label ? (
          <span className="toggle-label" id={`${toggleId}-label`}>
            {label}
          </span>
        ) : null}
        {description ? (
          <span className="toggle-description" id={`${toggleId}-desc`}>
            {description}
          </span>
        ) : null}
      </div>
      {control}
    </div>
  );
}
