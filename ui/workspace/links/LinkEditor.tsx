import { useEffect, useMemo, useRef, useState, type FormEvent } from "react";
import { ImagePlus, X } from "lucide-react";
import type { Link } from "../../store/types";
import { useApp, useAppStore } from "../../store/AppProvider";
import { decryptValue, getEncryptionKey } from "../../store/host";
import { Modal, AUTOFOCUS_ATTRIBUTE } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";
import { Input, Textarea } from "../../primitives/Field";
import { toast } from "../../primitives/toasts";
import { ExtraFieldsEditor } from "../../protection/sensitiveValues/ExtraFieldsEditor";
import { clearClipboardSeconds } from "../../protection/safetySettings";
import { decryptFields } from "../../protection/sensitiveValues/decryptFields";
import { createKeyCache, KeyUnavailableError, keyUnavailableAdvice } from "../../protection/sensitiveValues/workspaceKey";
import { createDraftIdGenerator, type WorkingField } from "../../protection/sensitiveValues/workingField";
import { IMAGE_FILE_ACCEPT, readImageFile, useStoredImage, validateImageFile } from "../pictures";
import { CategoryPicker } from "../categories/CategoryPicker";
import { EXAMPLE_DOMAIN, defaultCategoryFor, hasErrors, offeredCategories, validateLinkDraft, type LinkDraftErrors } from "./linkRules";
import { linkSaveDeps } from "./linkSaveDeps";
import { saveLink } from "./saveLink";
import { DuplicateNotice } from "../duplicates/DuplicateNotice";

export interface LinkEditorProps {
  open: boolean;
  // Changes at every opening, so a new quick add restarts an open dialog.
  openKey: number;
  link: Link | null;
  initialUrl?: string;
  defaultCategoryId?: string | null;
  onClose: () => void;
  onShowDuplicate?: (link: Link) => void;
}

const autofocus = { [AUTOFOCUS_ATTRIBUTE]: "" };

export function LinkEditor({ open, openKey, link, initialUrl, defaultCategoryId, onClose, onShowDuplicate }: LinkEditorProps) {
  const { data, unlockedCategoryIds } = useApp();
  const store = useAppStore();
  const editing = link !== null;
  const offered = useMemo(
    () => offeredCategories(data.categories, unlockedCategoryIds, link?.categoryId),
    [data.categories, unlockedCategoryIds, link?.categoryId],
  );

  const [name, setName] = useState("");
  const [url, setUrl] = useState("");
  const [description, setDescription] = useState("");
  const [categoryId, setCategoryId] = useState("");
  const [fields, setFields] = useState<WorkingField[]>([]);
  const [loadingFields, setLoadingFields] = useState(false);
  const [newImage, setNewImage] = useState<string | null>(null);
  const [removeImage, setRemoveImage] = useState(false);
  const [errors, setErrors] = useState<LinkDraftErrors>({});
  const [busy, setBusy] = useState(false);
  const [newId, setNewId] = useState(() => createDraftIdGenerator());
  const fileRef = useRef<HTMLInputElement>(null);
  const nameRef = useRef<HTMLInputElement>(null);
  // The workspace key, fetched at most once per opening when it is there to be had.
  const keys = useRef(createKeyCache(getEncryptionKey));
  // The record a failed add already put in memory: a retry replaces it instead of adding twice.
  const placedId = useRef<string | null>(null);
  // Counts openings and closings: a save finishing after its dialog was closed or restarted
  // (a quick add while saving) leaves the dialog that is shown now alone.
  const opening = useRef(0);
  const storedImage = useStoredImage(open && link && !removeImage ? link.customImageLocalPath : "");

  useEffect(() => {
    opening.current += 1;
    if (!open) return;
    const state = store.getState();
    const offeredNow = offeredCategories(state.data.categories, state.unlockedCategoryIds, link?.categoryId);
    setName(link?.name ?? "");
    setUrl(link ? link.url : (initialUrl ?? ""));
    setDescription(link?.description ?? "");
    setCategoryId(link ? link.categoryId : defaultCategoryFor(offeredNow, defaultCategoryId));
    setNewImage(null);
    setRemoveImage(false);
    setErrors({});
    setBusy(false);
    setNewId(() => createDraftIdGenerator());
    keys.current = createKeyCache(getEncryptionKey);
    placedId.current = null;
    // A quick add that restarts the open dialog leaves the focus where it was otherwise.
    nameRef.current?.focus();
    if (!link) {
      setFields([]);
      setLoadingFields(false);
      return;
    }
    let current = true;
    setFields([]);
    setLoadingFields(true);
    void decryptFields(link.extraFields ?? [], state.secrets, { getEncryptionKey: keys.current, decryptValue }, "").then((decrypted) => {
      if (!current) return;
      setFields(decrypted);
      setLoadingFields(false);
    });
    return () => {
      current = false;
    };
    // Each opening resets the working copy; later store changes must not.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, openKey]);

  async function chooseImage(file: File | undefined) {
    if (fileRef.current) fileRef.current.value = "";
    if (!file) return;
    const refusal = validateImageFile(file);
    if (refusal) return void toast.error(refusal);
    try {
      setNewImage(await readImageFile(file));
      setRemoveImage(false);
    } catch {
      toast.error("Failed to read image");
    }
  }

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (busy) return;
    const found = validateLinkDraft({ name, url, categoryId }, offered);
    setErrors(found);
    if (hasErrors(found)) return;
    const action = editing ? "update" : "add";
    const mine = opening.current;
    setBusy(true);
    const loadingId = toast.loading(editing ? "Saving link..." : "Adding link...");
    try {
      const placed = link ?? store.getState().data.links.find((l) => l.id === placedId.current) ?? null;
      const deps = linkSaveDeps(store, keys.current);
      await saveLink({ name, url, description, categoryId, fields, newImage, removeImage }, placed, deps, (id) => {
        if (mine === opening.current) placedId.current = id;
      });
      toast.dismiss(loadingId);
      toast.success(editing ? "Link updated" : "Link added");
      if (mine === opening.current) onClose();
    } catch (error) {
      toast.dismiss(loadingId);
      toast.error(`Failed to ${action} link`);
      if (error instanceof KeyUnavailableError) toast.error(keyUnavailableAdvice(error.reason));
    } finally {
      if (mine === opening.current) setBusy(false);
    }
  }

  const preview = newImage ?? (link && !removeImage ? storedImage : null);

  return (
    <Modal open={open} onClose={onClose} size="lg" title={editing ? "Edit Link" : "Add Link"}>
      <form
        className="dialog-form link-editor"
        onSubmit={submit}
        onKeyDown={(event) => {
          // Enter in a field submits even while the submit button is disabled, so the
          // category message can still be seen.
          if (event.key === "Enter" && (event.target as HTMLElement).tagName === "INPUT") {
            event.preventDefault();
            void submit();
          }
        }}
      >
        <div className="link-editor-row">
          <Input
            label="Name *"
            placeholder="e.g. Google, GitHub"
            ref={nameRef}
            value={name}
            error={errors.name}
            onChange={(event) => {
              setName(event.target.value);
              setErrors((e) => ({ ...e, name: undefined }));
            }}
            {...autofocus}
          />
          <Input
            label="URL *"
            placeholder={`e.g. ${EXAMPLE_DOMAIN}`}
            value={url}
            error={errors.url}
            onChange={(event) => {
              setUrl(event.target.value);
              setErrors((e) => ({ ...e, url: undefined }));
            }}
          />
        </div>
        {open && onShowDuplicate ? <DuplicateNotice address={url} exceptId={link?.id} onShowDetails={onShowDuplicate} /> : null}
        <Textarea
          label="Description"
          placeholder="A short description (optional)"
          rows={2}
          value={description}
          onChange={(event) => setDescription(event.target.value)}
        />
        <div>
          <CategoryPicker categories={offered} value={categoryId} onChange={setCategoryId} label="Category" />
          {errors.category ? (
            <p className="field-error" role="alert">
              {errors.category}
            </p>
          ) : null}
        </div>
        <div className="field">
          <span className="field-label">Custom Image</span>
          <div className="image-chooser">
            {preview ? (
              <div className="image-preview">
                <img src={preview} alt={newImage ? "Custom" : "Current"} />
                <button
                  type="button"
                  className="image-remove"
                  aria-label="Remove image"
                  onClick={() => {
                    setNewImage(null);
                    setRemoveImage(true);
                  }}
                >
                  <X size={12} />
                </button>
              </div>
            ) : null}
            <button type="button" className="image-upload" onClick={() => fileRef.current?.click()}>
              <ImagePlus size={16} /> {newImage ? "Change Image" : "Upload Image"}
            </button>
            <input
              ref={fileRef}
              type="file"
              accept={IMAGE_FILE_ACCEPT}
              hidden
              data-testid="link-image-input"
              onChange={(event) => void chooseImage(event.target.files?.[0])}
            />
          </div>
        </div>
        {loadingFields ? <p className="loading-line">Loading extra fields...</p> : (
          <ExtraFieldsEditor
            fields={fields}
            onChange={setFields}
            newId={newId}
            clearCopiedSecretsAfter={clearClipboardSeconds(data.settings)}
          />
        )}
        <div className="dialog-actions">
          <Button variant="secondary" onClick={onClose} disabled={busy}>
            Cancel
          </Button>
          <Button type="submit" variant="primary" busy={busy} disabled={!editing && offered.length === 0}>
            {editing ? "Save Changes" : "Add Link"}
          </Button>
        </div>
      </form>
    </Modal>
  );
}
