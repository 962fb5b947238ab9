// The link editor's save, step by step in its fixed order. The caller shows the toasts.
import type { AppData, EncryptedValue, ExtraField, Link, SecretsData } from "../../store/types";
import type { KeyInfo } from "../../store/host";
import { normalizeUrl } from "../addressRules";
import { isBlankField, isDraftId, type WorkingField } from "../../protection/sensitiveValues/workingField";
import { nextLinkPosition } from "./linkRules";

export interface LinkDraft {
  name: string;
  url: string;
  description: string;
  categoryId: string;
  fields: WorkingField[];
  newImage: string | null; // a data URL
  removeImage: boolean;
}

export interface LinkSaveDeps {
  getData(): AppData;
  getSecrets(): SecretsData;
  setData(update: (current: AppData) => AppData): void;
  setSecrets(update: (current: SecretsData) => SecretsData): void;
  save(): Promise<void>;
  saveSecrets(): Promise<void>;
  generateUuid(): Promise<string>;
  initEncryptionKey(): Promise<KeyInfo>;
  getEncryptionKey(keyId: string): Promise<string>;
  encryptValue(plaintext: string, key: string): Promise<EncryptedValue>;
  storeImage(dataUrl: string, folder: string, oldPath?: string): Promise<string>;
  deleteStoredImage(path: string): Promise<void>;
  faviconServiceUrl(url: string): string;
  fetchFaviconPath(url: string): Promise<string>;
  now(): string;
}

async function createKey(deps: LinkSaveDeps): Promise<string> {
  const info = await deps.initEncryptionKey();
  deps.setSecrets((s) => ({ ...s, encryptionKeyId: info.key_id }));
  await deps.saveSecrets();
  return info.key;
}

export async function saveLink(draft: LinkDraft, existing: Link | null, deps: LinkSaveDeps): Promise<Link> {
  const timestamp = deps.now();
  const url = normalizeUrl(draft.url.trim());
  const kept = draft.fields.filter((f) => !isBlankField(f));
  const needsKey = kept.some((f) => f.isSensitive && f.value !== "");

  let key: string | null = null;
  if (needsKey && !deps.getSecrets().encryptionKeyId) key = await createKey(deps);

  const oldFields = new Map((existing?.extraFields ?? []).map((f) => [f.id, f]));
  const entries: Record<string, EncryptedValue> = {};
  const fields: Omit<ExtraField, "linkId">[] = [];
  for (const field of kept) {
    const id = isDraftId(field.id) ? await deps.generateUuid() : field.id;
    const encrypt = field.isSensitive && field.value !== "";
    if (encrypt) {
      if (key === null) {
        try {
          key = await deps.getEncryptionKey(deps.getSecrets().encryptionKeyId);
        } catch {
          key = await createKey(deps);
        }
      }
      entries[id] = await deps.encryptValue(field.value, key);
    }
    fields.push({
      id,
      label: field.label.trim(),
      isSensitive: field.isSensitive,
      value: field.isSensitive ? "" : field.value,
      createdAt: isDraftId(field.id) ? timestamp : String(oldFields.get(field.id)?.createdAt || timestamp),
      updatedAt: timestamp,
    });
  }

  let imagePath = existing?.customImageLocalPath ?? "";
  if (draft.removeImage && imagePath) {
    await deps.deleteStoredImage(imagePath);
    imagePath = "";
  }
  if (draft.newImage) imagePath = await deps.storeImage(draft.newImage, "images/links", imagePath);

  let faviconRemoteUrl = "";
  let faviconLocalPath = "";
  try {
    faviconRemoteUrl = deps.faviconServiceUrl(url);
    if (existing && existing.url === url && existing.faviconLocalPath) faviconLocalPath = existing.faviconLocalPath;
    else faviconLocalPath = await deps.fetchFaviconPath(url);
  } catch {
    faviconLocalPath = existing && existing.url === url ? existing.faviconLocalPath : "";
  }

  const withLink = (linkId: string) => fields.map((f) => ({ ...f, linkId }) as ExtraField);
  let saved: Link;
  if (existing) {
    const changes = {
      name: draft.name.trim(),
      url,
      description: draft.description.trim(),
      categoryId: draft.categoryId,
      customImageLocalPath: imagePath,
      faviconLocalPath,
      faviconRemoteUrl,
      extraFields: withLink(existing.id),
      updatedAt: timestamp,
    };
    // Counters may have moved since the dialog opened: the current record is the base.
    const current = deps.getData().links.find((l) => l.id === existing.id) ?? existing;
    saved = { ...current, ...changes };
    deps.setData((d) => ({ ...d, links: d.links.map((l) => (l.id === existing.id ? { ...l, ...changes } : l)) }));
    const stale = existing.extraFields.filter((f) => f.isSensitive).map((f) => f.id);
    deps.setSecrets((s) => {
      const values = { ...s.sensitiveFieldValues };
      for (const id of stale) delete values[id];
      return { ...s, sensitiveFieldValues: { ...values, ...entries } };
    });
  } else {
    const id = await deps.generateUuid();
    saved = {
      id,
      categoryId: draft.categoryId,
      name: draft.name.trim(),
      url,
      description: draft.description.trim(),
      faviconLocalPath,
      faviconRemoteUrl,
      customImageLocalPath: imagePath,
      position: nextLinkPosition(deps.getData().links, draft.categoryId),
      pinned: false,
      visitCount: 0,
      lastOpenedAt: "",
      createdAt: timestamp,
      updatedAt: timestamp,
      extraFields: withLink(id),
    };
    deps.setData((d) => ({ ...d, links: [...d.links, saved] }));
    if (Object.keys(entries).length > 0) {
      deps.setSecrets((s) => ({ ...s, sensitiveFieldValues: { ...s.sensitiveFieldValues, ...entries } }));
    }
  }

  await deps.save();
  if (existing || Object.keys(entries).length > 0) await deps.saveSecrets();
  return saved;
}
