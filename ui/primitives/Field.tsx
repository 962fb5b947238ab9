import { forwardRef, useId, type InputHTMLAttributes, type ReactNode, type TextareaHTMLAttributes } from "react";
import "./primitives.css";

interface FieldFrameProps {
  id: string;
  label?: ReactNode;
  error?: string;
  hint?: ReactNode;
  children: ReactNode;
  className?: string;
}

function FieldFrame({ id, label, error, hint, children, className }: FieldFrameProps) {
  return (
    <div className={`field ${error ? "has-error" : ""} ${className ?? ""}`}>
      {label ? (
        <label className="field-label" htmlFor={id}>
          {label}
        </label>
      ) : null}
      {children}
      {error ? (
        <p className="field-error" id={`${id}-error`} role="alert">
          {error}
        </p>
      ) : hint ? (
        <p className="field-hint">{hint}</p>
      ) : null}
    </div>
  );
}

// What ties a control to its label and its error line.
function controlAttributes(fieldId: string, error?: string) {
  return { id: fieldId, "aria-invalid": error ? true : undefined, "aria-describedby": error ? `${fieldId}-error` : undefined };
}

export interface InputProps extends InputHTMLAttributes<HTMLInputElement> {
  label?: ReactNode;
  error?: string;
  hint?: ReactNode;
  icon?: ReactNode;
  fieldClassName?: string;
}

export const Input = forwardRef<HTMLInputElement, InputProps>(function Input(
  { label, error, hint, icon, id, className, fieldClassName, ...rest },
  ref,
) {
  const autoId = useId();
  const fieldId = id ?? autoId;
  return (
    <FieldFrame id={fieldId} label={label} error={error} hint={hint} className={fieldClassName}>
      <div className={`control glass-inset ${icon ? "has-icon" : ""}`}>
        {icon ? <span className="control-icon">{icon}</span> : null}
        <input ref={ref} className={`control-input ${className ?? ""}`} {...controlAttributes(fieldId, error)} {...rest} />
      </div>
    </FieldFrame>
  );
});

export interface TextareaProps extends TextareaHTMLAttributes<HTMLTextAreaElement> {
  label?: ReactNode;
  error?: string;
  hint?: ReactNode;
  fieldClassName?: string;
}

export const Textarea = forwardRef<HTMLTextAreaElement, TextareaProps>(function Textarea(
  { label, error, hint, id, className, fieldClassName, rows = 2, ...rest },
  ref,
) {
  const autoId = useId();
  const fieldId = id ?? autoId;
  return (
    <FieldFrame id={fieldId} label={label} error={error} hint={hint} className={fieldClassName}>
      <div className="control control-multiline glass-inset">
        <textarea ref={ref} rows={rows} className={`control-input ${className ?? ""}`} {...controlAttributes(fieldId, error)} {...rest} />
      </div>
    </FieldFrame>
  );
});
