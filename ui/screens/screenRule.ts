// Which screen follows from the stored documents once loading has finished.
import type { AppData, SecretsData } from "../store/types";

export interface ScreenDecision {
  viewMode: string;
  screen: "onboarding" | "lock" | "home";
  // True when the session needs no unlock; otherwise the unlocked flag is left alone.
  unlock: boolean;
}

export function decideScreen(data: AppData, secrets: SecretsData): ScreenDecision {
  const viewMode = data.settings.defaultView || "grid";
  if (!data.profile.onboardingCompleted) return { viewMode, screen: "onboarding", unlock: false };
  if (secrets.appLockEnabled === true && secrets.appPasswordHash) return { viewMode, screen: "lock", unlock: false };
  return { viewMode, screen: "home", unlock: true };
}
