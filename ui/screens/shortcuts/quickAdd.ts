// Quick add: the pending request survives screen changes (onboarding, the unlock screen)
// until an unlocked workspace is on show.
import { isValidUrl } from "../../workspace/addressRules";
import { readClipboardText } from "../../store/shell";
import { lockApplies } from "../../protection/passwordRules";
import type { AppState, AppStore } from "../../store/appStore";

export interface PendingQuickAdd {
  initialUrl: string;
}

let pending: PendingQuickAdd | null = null;
const listeners = new Set<() => void>();

export const pendingQuickAdd = {
  get: () => pending,
  // A newer request replaces an older one.
  set(next: PendingQuickAdd | null) {
    pending = next;
    for (const listener of [...listeners]) listener();
  },
  subscribe(listener: () => void) {
    listeners.add(listener);
    return () => void listeners.delete(listener);
  },
};

// The clipboard text as copied (trimmed, scheme not added) when it is an address, else empty.
export function initialUrlFromClipboard(text: string | null | undefined): string {
  const trimmed = typeof text === "string" ? text.trim() : "";
  return trimmed && isValidUrl(trimmed) ? trimmed : "";
}

interface SessionView {
  onboardingCompleted: boolean;
  lockApplies: boolean;
  isAppUnlocked: boolean;
}

// Where a quick add sends the user.
export function quickAddScreen(session: SessionView): "onboarding" | "lock" | "home" {
  if (!session.onboardingCompleted) return "onboarding";
  if (session.lockApplies && !session.isAppUnlocked) return "lock";
  return "home";
}

// A session needs no unlock when no lock applies, so a workspace reached through "Continue"
// or a quick add without a lock counts as unlocked and the request is never stranded.
export function readyToDeliver(screen: string, session: SessionView): boolean {
  return screen === "home" && (session.isAppUnlocked || !session.lockApplies);
}

export function sessionOf({ data, secrets, isAppUnlocked }: Pick<AppState, "data" | "secrets" | "isAppUnlocked">): SessionView {
  return { onboardingCompleted: data.profile.onboardingCompleted === true, lockApplies: lockApplies(secrets), isAppUnlocked };
}

// Reads the clipboard, records the request and shows the screen it needs.
export async function startQuickAdd(store: AppStore): Promise<void> {
  let text: string | null = null;
  try {
    text = await readClipboardText();
  } catch {
    text = null;
  }
  pendingQuickAdd.set({ initialUrl: initialUrlFromClipboard(text) });
  const target = quickAddScreen(sessionOf(store.getState()));
  if (store.getState().currentScreen !== target) store.setCurrentScreen(target);
}
