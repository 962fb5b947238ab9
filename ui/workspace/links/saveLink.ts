// The link editor's save, step by step in its fixed order. The caller shows the toasts.
import type { AppData, EncryptedValue, ExtraField, Link, SecretsData } from "../../store/types";
import type { KeyInfo } from "../../store/host";
import { normalizeUrl } from "../addressRules";
import { isBlankField, isDraftId, keepsStoredValue, type WorkingField } from "../../protection/sensitiveValues/workingField";
import { isKeyGone, KeyUnavailableError } from "../../protection/sensitiveValues/workspaceKey";
import { mergedEntries, ownEntry, putEntry } from "../../store/idKeyedMap";
import { errorText } from "../../store/errorText";
import { nextLinkPosition } from "./linkRules";
import { replaceById } from "./replaceById";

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

// A new key only when there is none or the key store says it is gone; any other failure (a
// locked keyring, no answer in time) stops the save before anything is written.
async function workspaceKey(deps: LinkSaveDeps): Promise<string> {
  const keyId = deps.getSecrets().encryptionKeyId;
  if (!keyId) return createKey(deps);
  try {
    return await deps.getEncryptionKey(keyId);
  } catch (error) {
    if (!isKeyGone(error)) throw new KeyUnavailableError(errorText(error));
    return createKey(deps);
  }
}

// Known keys in their documented order for a new field; an existing field keeps its own key
// order and whatever unknown keys it carries.
function fieldRecord(old: ExtraField | undefined, known: ExtraField): ExtraField {
  return old ? { ...old, ...known } : known;
}

// `onPlaced` learns the id of a new link as soon as its record is in memory, so a retry after a
// failed write can replace that record instead of adding the link twice.
export async function saveLink(
  draft: LinkDraft,
  existing: Link | null,
  deps: LinkSaveDeps,
  onPlaced?: (linkId: string) => void,
): Promise<Link> {
  const timestamp = deps.now();
  const url = normalizeUrl(draft.url.trim());
  const kept = draft.fields.filter((f) => !isBlankField(f));
  // A kept unreadable value needs the key too: while the key store cannot answer, whether the
  // value is lost or only locked away is unknown, so the save waits for it.
  const needsKey = kept.some((f) => (f.isSensitive && f.value !== "") || keepsStoredValue(f));
  const key = needsKey ? await workspaceKey(deps) : null;

  const oldFields = new Map((existing?.extraFields ?? []).map((f) => [f.id, f]));
  const storedValues = deps.getSecrets().sensitiveFieldValues;
  const entries: Record<string, EncryptedValue> = {};
  const fields: ((linkId: string) => ExtraField)[] = [];
  for (const field of kept) {
    const id = isDraftId(field.id) ? await deps.generateUuid() : field.id;
    if (field.isSensitive && field.value !== "") {
      putEntry(entries, id, await deps.encryptValue(field.value, key!));
    } else if (keepsStoredValue(field)) {
      const stored = ownEntry(storedValues, id);
      if (stored) putEntry(entries, id, stored);
    }
    const old = isDraftId(field.id) ? undefined : oldFields.get(field.id);
    const createdAt = old ? String(old.createdAt || timestamp) : timestamp;
    fields.push((linkId) =>
      fieldRecord(old, {
        id,
        linkId,
        label: field.label.trim(),
        isSensitive: field.isSensitive,
        value: field.isSensitive ? "" : field.value,
        createdAt,
        updatedAt: timestamp,
      }),
    );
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

  const withLink = (linkId: string) => fields.map((build) => build(linkId));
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
    deps.setData((d) => ({ ...d, links: replaceById(d.links, existing.id, (l) => ({ ...l, ...changes })) }));
    const stale = (existing.extraFields ?? []).filter((f) => f.isSensitive).map((f) => f.id);
    deps.setSecrets((s) => {
      const values = mergedEntries(s.sensitiveFieldValues);
      for (const id of stale) delete values[id];
      return { ...s, sensitiveFieldValues: mergedEntries(values, entries) };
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
    onPlaced?.(id);
    if (Object.keys(entries).length > 0) {
      deps.setSecrets((s) => ({ ...s, sensitiveFieldValues: mergedEntries(s.sensitiveFieldValues, entries) }));
    }
  }

  await deps.save();
  if (existing || Object.keys(entries).length > 0) await deps.saveSecrets();
  return saved;
}
