// Whether the profile form holds something to save.
export interface ProfileDraft {
  name: string;
  pendingImage: string | null;
  removing: boolean;
}

export interface StoredProfile {
  displayName: string;
  avatarLocalPath: string;
}

export function profileChanged(draft: ProfileDraft, stored: StoredProfile): boolean {
  return (
    draft.name.trim() !== stored.displayName ||
    draft.pendingImage !== null ||
    (draft.removing && stored.avatarLocalPath !== "")
  );
}
