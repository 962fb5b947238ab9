// The end of onboarding: builds both documents from scratch and writes them, in this order.
import { hashPassword, initEncryptionKey } from "../../store/host";
import { nowTimestamp } from "../../store/timestamp";
import { defaultProfile, defaultSettings } from "../../store/defaults";
import { storeImage } from "../../workspace/pictures/imageStore";
import { passwordFieldsFromHash } from "../../protection/passwordRules";
import type { AppData, SecretsData } from "../../store/types";

export interface SetupInput {
  displayName: string;
  image: string | null;
  lockChosen: boolean;
  password: string;
  hint: string;
}

export interface SetupStore {
  setData: (data: AppData) => void;
  setSecrets: (secrets: SecretsData) => void;
  save: () => Promise<void>;
  saveSecrets: () => Promise<void>;
}

export async function runSetup(input: SetupInput, store: SetupStore, newId: () => string = () => crypto.randomUUID()) {
  const key = await initEncryptionKey();
  const hash = input.lockChosen && input.password !== "" ? await hashPassword(input.password) : null;
  const now = nowTimestamp();
  const generalId = newId();
  const passwordFields = hash === null ? null : passwordFieldsFromHash(hash, input.password, input.hint, now);
  const avatarLocalPath = input.image ? await storeImage(input.image, "images/profile") : "";

  const data: AppData = {
    profile: { ...defaultProfile(), displayName: input.displayName.trim(), avatarLocalPath, onboardingCompleted: true },
    settings: defaultSettings(),
    categories: [{ id: generalId, name: "General", position: 0, isLocked: false, createdAt: now, updatedAt: now }],
    links: [],
  };
  const secrets: SecretsData = {
    appPasswordHash: passwordFields?.appPasswordHash ?? null,
    appLockEnabled: input.lockChosen,
    passwordHint: passwordFields?.passwordHint ?? null,
    passwordLength: passwordFields?.passwordLength ?? null,
    passwordCreatedAt: passwordFields?.passwordCreatedAt ?? null,
    categoryPasswordHashes: {},
    sensitiveFieldValues: {},
    encryptionKeyId: key.key_id,
  };

  store.setData(data);
  store.setSecrets(secrets);
  await store.save();
  await store.saveSecrets();
}
