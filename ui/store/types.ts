// The two workspace documents as they are stored in app.json and secrets.json.

export type ThemeSetting = "dark" | "light" | "system";
export type ViewMode = "grid" | "list";
export type CardSize = "sm" | "md" | "lg";
export type Screen = "loading" | "onboarding" | "lock" | "home" | "settings";

export interface Profile {
  displayName: string;
  avatarLocalPath: string;
  onboardingCompleted: boolean;
  [unknownKey: string]: unknown;
}

export interface Settings {
  // Values are not validated on load, so an unknown theme read from disk stays as it was.
  theme: ThemeSetting | string;
  defaultView: ViewMode | string;
  cardSize: CardSize | string;
  searchSensitiveEnabled: boolean;
  [unknownKey: string]: unknown;
}

export interface Category {
  id: string;
  name: string;
  icon?: string;
  position: number;
  isLocked: boolean;
  createdAt: string;
  updatedAt: string;
  [unknownKey: string]: unknown;
}

export interface ExtraField {
  id: string;
  linkId: string;
  label: string;
  isSensitive: boolean;
  value: string;
  createdAt: string;
  updatedAt: string;
  [unknownKey: string]: unknown;
}

export interface Link {
  id: string;
  categoryId: string;
  name: string;
  url: string;
  description: string;
  faviconLocalPath: string;
  faviconRemoteUrl: string;
  customImageLocalPath: string;
  position: number;
  pinned: boolean;
  visitCount: number;
  lastOpenedAt: string;
  createdAt: string;
  updatedAt: string;
  extraFields: ExtraField[];
  [unknownKey: string]: unknown;
}

export interface AppData {
  profile: Profile;
  settings: Settings;
  categories: Category[];
  links: Link[];
  [unknownKey: string]: unknown;
}

export interface PasswordHash {
  hash: string;
  salt: string;
}

export interface EncryptedValue {
  ciphertext: string;
  nonce: string;
}

export interface SecretsData {
  appPasswordHash: PasswordHash | null;
  appLockEnabled: boolean;
  passwordHint: string | null;
  passwordLength: number | null;
  passwordCreatedAt: string | null;
  categoryPasswordHashes: Record<string, unknown>;
  sensitiveFieldValues: Record<string, EncryptedValue>;
  encryptionKeyId: string;
  [unknownKey: string]: unknown;
}
