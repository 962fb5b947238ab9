// Small workspace records for the portability tests.
import { defaultAppData, defaultSecretsData } from "../store/defaults";
import type { AppData, Category, ExtraField, Link, SecretsData } from "../store/types";

export const T0 = "2026-01-02T03:04:05.006Z";

export function category(id: string, name: string, extra: Partial<Category> = {}): Category {
  return { id, name, position: 0, isLocked: false, createdAt: T0, updatedAt: T0, ...extra };
}

export function field(id: string, linkId: string, extra: Partial<ExtraField> = {}): ExtraField {
  return { id, linkId, label: "Email", isSensitive: false, value: "me@example.com", createdAt: T0, updatedAt: T0, ...extra };
}

export function link(id: string, categoryId: string, extra: Partial<Link> = {}): Link {
  return {
    id,
    categoryId,
    name: `Link ${id}`,
    url: `https://${id}.example.com`,
    description: "",
    faviconLocalPath: `/data/Ombrel/cache/favicons/${id}.png`,
    faviconRemoteUrl: `https://favicons.example/s2/favicons?domain=${id}.example.com&sz=64`,
    customImageLocalPath: "",
    position: 0,
    pinned: false,
    visitCount: 0,
    lastOpenedAt: "",
    createdAt: T0,
    updatedAt: T0,
    extraFields: [],
    ...extra,
  };
}

export function workspace(categories: Category[], links: Link[], extra: Partial<AppData> = {}): AppData {
  return { ...defaultAppData(), categories, links, ...extra };
}

export function secretsWith(values: SecretsData["sensitiveFieldValues"], extra: Partial<SecretsData> = {}): SecretsData {
  return { ...defaultSecretsData(), sensitiveFieldValues: values, ...extra };
}

export const sealed = (tag: string) => ({ ciphertext: `c-${tag}`, nonce: `n-${tag}` });

// Deterministic stand-in for the host's generate_uuid.
export function idCounter(prefix = "fresh") {
  let n = 0;
  return async () => `${prefix}-${++n}`;
}
