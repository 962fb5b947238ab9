// Picture files whose records were deleted, kept on disk while the delete can still be undone:
// each batch goes when its time is up, or at once when the window closes.
import { deleteStoredImage } from "./imageStore";

interface Batch {
  paths: readonly string[];
  timer: ReturnType<typeof setTimeout>;
}

const batches = new Set<Batch>();

async function deleteBatch(batch: Batch): Promise<void> {
  clearTimeout(batch.timer);
  batches.delete(batch);
  await Promise.all(batch.paths.map((path) => deleteStoredImage(path)));
}

export interface DeferredDelete {
  // Keeps the files: the records that name them are back.
  cancel(): void;
}

export function deleteImagesLater(paths: readonly string[], delayMs: number): DeferredDelete {
  if (paths.length === 0) return { cancel: () => {} };
  const batch: Batch = { paths, timer: setTimeout(() => void deleteBatch(batch), delayMs) };
  batches.add(batch);
  return {
    cancel: () => {
      clearTimeout(batch.timer);
      batches.delete(batch);
    },
  };
}

export async function deleteDeferredImagesNow(): Promise<void> {
  await Promise.all([...batches].map(deleteBatch));
}
