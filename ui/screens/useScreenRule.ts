import { useEffect } from "react";
import { useApp, useAppStore } from "../store/AppProvider";
import { decideScreen } from "./screenRule";

// Runs the screen rule when loading ends and whenever the onboarding flag, the password
// record (a new record counts, even with equal content) or the lock flag changes.
export function useScreenRule(): void {
  const { loading, data, secrets } = useApp();
  const store = useAppStore();
  const onboardingCompleted = data.profile.onboardingCompleted;
  const passwordRecord = secrets.appPasswordHash;
  const lockEnabled = secrets.appLockEnabled;

  useEffect(() => {
    if (loading) return;
    const state = store.getState();
    const decision = decideScreen(state.data, state.secrets);
    store.setViewMode(decision.viewMode);
    if (decision.unlock) store.setAppUnlocked(true);
    store.setCurrentScreen(decision.screen);
  }, [loading, onboardingCompleted, passwordRecord, lockEnabled, store]);
}
