import { useEffect, useState } from "react";
import { Copy, ExternalLink, Eye, EyeOff, Pencil, Trash2 } from "lucide-react";
import type { Link } from "../../store/types";
import { useApp, useAppStore } from "../../store/AppProvider";
import { decryptValue, getEncryptionKey } from "../../store/host";
import { Modal } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";
import { openExternal } from "../../primitives/openExternal";
import { toast } from "../../primitives/toasts";
import { decryptFields, UNABLE_TO_DECRYPT } from "../../protection/sensitiveValues/decryptFields";
import type { WorkingField } from "../../protection/sensitiveValues/workingField";
import { copySecret } from "../../protection/sensitiveValues/copySecret";
import { clearClipboardSeconds } from "../../protection/safetySettings";
import { hostnameOf } from "../addressRules";
import { LinkImage } from "../browsing/LinkImage";
import { copyText } from "./copyText";

const MASK = "••••••••";
const localDate = (timestamp: string) => new Date(timestamp).toLocaleDateString();

interface LinkDetailsDialogProps {
  link: Link | null;
  onClose: () => void;
  onEdit: (link: Link) => void;
  onDelete: (link: Link) => void;
}

export function LinkDetailsDialog({ link, onClose, onEdit, onDelete }: LinkDetailsDialogProps) {
  const { data } = useApp();
  const store = useAppStore();
  const [fields, setFields] = useState<WorkingField[] | null>(null);
  const [revealed, setRevealed] = useState<ReadonlySet<string>>(new Set());

  useEffect(() => {
    setRevealed(new Set());
    setFields(null);
    if (!link) return;
    let current = true;
    void decryptFields(link.extraFields ?? [], store.getState().secrets, { getEncryptionKey, decryptValue }, UNABLE_TO_DECRYPT).then(
      (result) => current && setFields(result),
    );
    return () => {
      current = false;
    };
  }, [link, store]);

  if (!link) return <Modal open={false} onClose={onClose} children={null} />;

  // Opening from here counts no visit, and a refusal passes silently.
  const open = () => void openExternal(link.url).catch(() => {});
  const copyUrl = async () => {
    if (await copyText(link.url)) toast.success("Copied to clipboard");
  };
  const copyField = async (field: WorkingField) => {
    const copied = field.isSensitive
      ? await copySecret(field.value, clearClipboardSeconds(data.settings))
      : await copyText(field.value);
    if (copied) toast.success("Copied to clipboard");
  };
  const category = data.categories.find((c) => c.id === link.categoryId);
  const visits = Number(link.visitCount) || 0;

  return (
    <Modal open onClose={onClose} size="md" title="Link Details">
      <div className="details">
        <div className="details-head">
          <LinkImage link={link} size={48} fallbackLetter="L" />
          <div className="details-titles">
            <h3 className="details-name">{link.name}</h3>
            <button type="button" className="link-button details-host" onClick={open}>
              {hostnameOf(link.url)}
            </button>
          </div>
        </div>
        <section className="details-section">
          <span className="field-label">URL</span>
          <div className="details-url glass-inset">
            <button type="button" className="link-button details-url-text" onClick={open}>
              {link.url}
            </button>
            <button type="button" className="tool-button" title="Copy URL" aria-label="Copy URL" onClick={copyUrl}>
              <Copy size={15} />
            </button>
          </div>
        </section>
        {category ? (
          <section className="details-section">
            <span className="field-label">Category</span>
            <p>{category.name}</p>
          </section>
        ) : null}
        {link.description ? (
          <section className="details-section">
            <span className="field-label">Description</span>
            <p className="details-description">{link.description}</p>
          </section>
        ) : null}
        {link.extraFields?.length ? (
          <section className="details-section">
            <span className="field-label">Extra Fields</span>
            {fields === null ? (
              <p className="loading-line">Loading fields...</p>
            ) : (
              <ul className="details-fields">
                {fields.map((field) => {
                  const shown = !field.isSensitive || revealed.has(field.id);
                  return (
                    <li key={field.id} className="details-field glass-inset">
                      <span className="details-field-label">{field.label}</span>
                      <span className={`details-field-value ${shown ? "" : "is-masked"}`}>{shown ? field.value : MASK}</span>
                      {field.isSensitive ? (
                        <button
                          type="button"
                          className="tool-button"
                          title={shown ? "Hide" : "Reveal"}
                          aria-label={shown ? "Hide" : "Reveal"}
                          onClick={() =>
                            setRevealed((r) => {
                              const next = new Set(r);
                              if (!next.delete(field.id)) next.add(field.id);
                              return next;
                            })
                          }
                        >
                          {shown ? <EyeOff size={15} /> : <Eye size={15} />}
                        </button>
                      ) : null}
                      <button type="button" className="tool-button" title="Copy" aria-label="Copy" onClick={() => copyField(field)}>
                        <Copy size={15} />
                      </button>
                    </li>
                  );
                })}
              </ul>
            )}
          </section>
        ) : null}
        <div className="details-chips">
          {visits > 0 ? <span className="chip">Visits: {visits}</span> : null}
          {link.pinned ? <span className="chip">Pinned: Yes</span> : null}
          <span className="chip">Added: {localDate(link.createdAt)}</span>
          {link.lastOpenedAt ? <span className="chip">Last opened: {localDate(link.lastOpenedAt)}</span> : null}
        </div>
        <div className="details-actions">
          <div className="details-actions-group">
            <Button variant="primary" icon={<ExternalLink size={16} />} onClick={open}>
              Open Link
            </Button>
            <Button variant="secondary" icon={<Copy size={16} />} onClick={copyUrl}>
              Copy URL
            </Button>
          </div>
          <div className="details-actions-group">
            <Button variant="secondary" icon={<Pencil size={16} />} onClick={() => onEdit(link)}>
              Edit
            </Button>
            <Button variant="danger" icon={<Trash2 size={16} />} onClick={() => onDelete(link)}>
              Delete
            </Button>
          </div>
        </div>
      </div>
    </Modal>
  );
}
