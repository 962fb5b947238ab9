// One extra field as the editor holds it: sensitive values already decrypted, new fields with a
// temporary id until the link is saved.
export interface WorkingField {
  id: string;
  label: string;
  value: string;
  isSensitive: boolean;
  // A stored value that could not be decrypted: kept as it is unless a new value is typed.
  unreadable?: boolean;
}

const DRAFT_PREFIX = "draft-";

export function isDraftId(id: string): boolean {
  return id.startsWith(DRAFT_PREFIX);
}

// "draft-{n}-{ms}", n counting from 1 within one opening of the editor.
export function createDraftIdGenerator(now: () => number = Date.now): () => string {
  let n = 0;
  return () => `${DRAFT_PREFIX}${++n}-${now()}`;
}

export function isBlankField(field: WorkingField): boolean {
  if (keepsStoredValue(field)) return false;
  return !/\S/.test(field.label) && !/\S/.test(field.value);
}

// The field still stands for its stored (unreadable) value: still sensitive, nothing typed.
export function keepsStoredValue(field: WorkingField): boolean {
  return field.unreadable === true && field.isSensitive && field.value === "";
}
