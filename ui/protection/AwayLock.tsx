import { useEffect } from "react";
import { useApp, useAppStore } from "../store/AppProvider";
import { listen } from "../store/events";
import { SCREEN_LOCKED_EVENT } from "../store/shell";
import { passwordExists } from "./passwordRules";
import { autoLockMinutes, locksWithScreen } from "./safetySettings";
import { watchIdle } from "./idleWatch";

const MS_PER_MINUTE = 60_000;

// Locks the open workspace, as "Lock & Logout" does, after the chosen idle time and when the
// desktop locks the screen. Leaving the workspace closes its dialogs unsaved and forgets
// revealed values.
export function AwayLock() {
  const { data, secrets, currentScreen } = useApp();
  const store = useAppStore();
  const armed = passwordExists(secrets) && (currentScreen === "home" || currentScreen === "settings");
  const idleMinutes = autoLockMinutes(data.settings);
  const withScreen = locksWithScreen(data.settings);

  useEffect(() => {
    if (!armed || idleMinutes <= 0) return;
    return watchIdle(window, idleMinutes * MS_PER_MINUTE, store.lockApp);
  }, [armed, idleMinutes, store]);

  useEffect(() => {
    if (!armed || !withScreen) return;
    return listen(SCREEN_LOCKED_EVENT, store.lockApp);
  }, [armed, withScreen, store]);

  return null;
}
