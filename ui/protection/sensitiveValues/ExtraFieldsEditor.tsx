import { useState } from "react";
import { Copy, Eye, EyeOff, Plus, Trash2 } from "lucide-react";
import { Toggle } from "../../primitives/Toggle";
import { toast } from "../../primitives/toasts";
import { copyText } from "../../workspace/actions/copyText";
import { DEFAULT_CLEAR_CLIPBOARD_SECONDS } from "../safetySettings";
import { copySecret } from "./copySecret";
import { isSensitiveLabel } from "./sensitiveLabel";
import { keepsStoredValue, type WorkingField } from "./workingField";

export const UNREADABLE_VALUE_PLACEHOLDER = "Stored value could not be decrypted; it is kept unless you type a new one";

interface ExtraFieldsEditorProps {
  fields: WorkingField[];
  onChange: (fields: WorkingField[]) => void;
  newId: () => string;
  // How long a copied sensitive value stays on the clipboard (0 = until replaced).
  clearCopiedSecretsAfter?: number;
}

export function ExtraFieldsEditor({
  fields,
  onChange,
  newId,
  clearCopiedSecretsAfter = DEFAULT_CLEAR_CLIPBOARD_SECONDS,
}: ExtraFieldsEditorProps) {
  const [revealed, setRevealed] = useState<ReadonlySet<string>>(new Set());

  const update = (id: string, patch: Partial<WorkingField>) =>
    onChange(fields.map((f) => (f.id === id ? { ...f, ...patch } : f)));

  const toggleReveal = (id: string) =>
    setRevealed((current) => {
      const next = new Set(current);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  const remove = (id: string) => {
    onChange(fields.filter((f) => f.id !== id));
    setRevealed((current) => {
      const next = new Set(current);
      next.delete(id);
      return next;
    });
  };

  const copy = async (field: WorkingField) => {
    const copied = field.isSensitive ? await copySecret(field.value, clearCopiedSecretsAfter) : await copyText(field.value);
    toast.success(copied ? "Copied to clipboard" : "Copied");
  };

  return (
    <div className="extra-fields">
      <span className="field-label">Extra Fields (optional)</span>
      {fields.map((field) => {
        const masked = field.isSensitive && !revealed.has(field.id);
        const unreadable = keepsStoredValue(field);
        return (
          <div
            key={field.id}
            className={`extra-field glass-panel-soft ${field.isSensitive ? "is-sensitive" : ""} ${unreadable ? "is-unreadable" : ""}`}
          >
            <div className="extra-field-inputs">
              <div className="control glass-inset">
                <input
                  className="control-input"
                  placeholder="Label (e.g. Email, API Key)"
                  aria-label="Label"
                  value={field.label}
                  // A new label re-derives the mark, overriding a manual switch.
                  onChange={(event) => update(field.id, { label: event.target.value, isSensitive: isSensitiveLabel(event.target.value) })}
                />
              </div>
              <div className={`control glass-inset ${field.isSensitive ? "has-trailing" : ""}`}>
                <input
                  className="control-input"
                  placeholder={unreadable ? UNREADABLE_VALUE_PLACEHOLDER : "Value"}
                  aria-label="Value"
                  type={masked ? "password" : "text"}
                  autoComplete="off"
                  value={field.value}
                  onChange={(event) => update(field.id, { value: event.target.value })}
                />
                {field.isSensitive ? (
                  <button
                    type="button"
                    className="control-trailing"
                    title={masked ? "Reveal value" : "Hide value"}
                    aria-label={masked ? "Reveal value" : "Hide value"}
                    onClick={() => toggleReveal(field.id)}
                  >
                    {masked ? <Eye size={16} /> : <EyeOff size={16} />}
                  </button>
                ) : null}
              </div>
            </div>
            <div className="extra-field-tools">
              <Toggle checked={field.isSensitive} onChange={(on) => update(field.id, { isSensitive: on })} label="Sensitive" />
              <div className="extra-field-buttons">
                {field.value !== "" ? (
                  <button type="button" className="tool-button" title="Copy value" aria-label="Copy value" onClick={() => copy(field)}>
                    <Copy size={15} />
                  </button>
                ) : null}
                <button
                  type="button"
                  className="tool-button is-danger"
                  title="Remove field"
                  aria-label="Remove field"
                  onClick={() => remove(field.id)}
                >
                  <Trash2 size={15} />
                </button>
              </div>
            </div>
          </div>
        );
      })}
      <button
        type="button"
        className="add-field-button"
        onClick={() => onChange([...fields, { id: newId(), label: "", value: "", isSensitive: false }])}
      >
        <Plus size={16} /> Add field
      </button>
    </div>
  );
}
