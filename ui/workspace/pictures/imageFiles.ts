// Checking and reading a picture the user chose.
import { extensionForType } from "./imageTypes";

export const MAX_IMAGE_BYTES = 5 * 1024 * 1024;
export const UNSUPPORTED_TYPE_MESSAGE = "Use PNG, JPG, WEBP, GIF, BMP, SVG, or AVIF images.";
export const TOO_LARGE_MESSAGE = "Image must be smaller than 5MB";
export const READ_FAILED_MESSAGE = "Failed to read image";

// Nothing when acceptable, otherwise the message to show.
export function validateImageFile(file: { type: string; size: number }): string | undefined {
  if (!extensionForType(file.type)) return UNSUPPORTED_TYPE_MESSAGE;
  if (file.size > MAX_IMAGE_BYTES) return TOO_LARGE_MESSAGE;
  return undefined;
}

export function readImageFile(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      if (typeof reader.result === "string") resolve(reader.result);
      else reject(new Error(READ_FAILED_MESSAGE));
    };
    reader.onerror = () => reject(new Error(READ_FAILED_MESSAGE));
    try {
      reader.readAsDataURL(file);
    } catch {
      reject(new Error(READ_FAILED_MESSAGE));
    }
  });
}
