// Replaces every category and link (and every sensitive value) with the imported ones;
// profile, settings and the password stay.
import type { AppData, SecretsData } from "../store/types";
import type { NormalisedImport } from "./importNormalise";

export interface ReplaceResult {
  data: AppData;
  secrets: SecretsData;
  // The former links' own images, deleted once both documents are written.
  imagesToDelete: string[];
}

export function replaceImport(data: AppData, secrets: SecretsData, imported: NormalisedImport): ReplaceResult {
  return {
    data: { ...data, categories: imported.categories, links: imported.links },
    secrets: { ...secrets, sensitiveFieldValues: { ...imported.sensitiveFields } },
    imagesToDelete: data.links
      .map((link) => link.customImageLocalPath)
      .filter((path): path is string => typeof path === "string" && path !== ""),
  };
}
