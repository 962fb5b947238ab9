// Accepted picture types and the extensions they are stored under.

export const ACCEPTED_IMAGE_TYPES: Readonly<Record<string, string>> = {
  "image/apng": "png",
  "image/avif": "avif",
  "image/bmp": "bmp",
  "image/gif": "gif",
  "image/jpeg": "jpg",
  "image/jpg": "jpg",
  "image/png": "png",
  "image/svg+xml": "svg",
  "image/webp": "webp",
};

const DISPLAY_TYPES: Readonly<Record<string, string>> = {
  png: "image/png",
  avif: "image/avif",
  bmp: "image/bmp",
  gif: "image/gif",
  jpg: "image/jpeg",
  svg: "image/svg+xml",
  webp: "image/webp",
};

export const IMAGE_FILE_ACCEPT = ".png,.jpg,.jpeg,.webp,.gif,.bmp,.svg,.avif";

// Own keys only, so a name such as "constructor" finds nothing.
const lookUp = (table: Readonly<Record<string, string>>, key: string) => (Object.hasOwn(table, key) ? table[key] : undefined);

export function extensionForType(type: string): string | undefined {
  return lookUp(ACCEPTED_IMAGE_TYPES, type.toLowerCase());
}

export function displayTypeForPath(path: string): string {
  const name = path.slice(path.lastIndexOf("/") + 1);
  const dot = name.lastIndexOf(".");
  const extension = dot >= 0 ? name.slice(dot + 1).toLowerCase() : "";
  return lookUp(DISPLAY_TYPES, extension) ?? "image/png";
}
