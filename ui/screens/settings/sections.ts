export type SectionId = "profile" | "security" | "appearance" | "data" | "shortcuts" | "resources";

export interface SectionInfo {
  id: SectionId;
  label: string;
  description: string;
}

export const SECTIONS: readonly SectionInfo[] = [
  { id: "profile", label: "Profile", description: "Manage your display name and optional profile image" },
  { id: "security", label: "Security", description: "Control app lock, password recovery, and privacy" },
  { id: "appearance", label: "Appearance", description: "Theme, link view, and card density" },
  { id: "data", label: "Data", description: "Export backups, restore imports, or reset data" },
  { id: "shortcuts", label: "Shortcuts", description: "Keyboard shortcuts reference" },
  { id: "resources", label: "Resources", description: "Docs, downloads, privacy, and support" },
];
