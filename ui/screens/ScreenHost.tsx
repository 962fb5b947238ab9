import { useApp } from "../store/AppProvider";
import { useScreenRule } from "./useScreenRule";
import { LoadingView } from "./frame/LoadingView";
import { LoadFailurePage } from "./frame/LoadFailurePage";
import { Onboarding } from "./onboarding/Onboarding";
import { UnlockScreen } from "../protection/UnlockScreen";
import { SettingsScreen } from "./settings/SettingsScreen";
import { Workspace } from "../workspace/Workspace";

export function ScreenHost() {
  const { loading, error, currentScreen, reload } = useApp();
  useScreenRule();

  if (error) return <LoadFailurePage message={error} onRetry={() => void reload()} />;
  if (loading || currentScreen === "loading") return <LoadingView />;
  switch (currentScreen) {
    case "onboarding":
      return <Onboarding />;
    case "lock":
      return <UnlockScreen />;
    case "settings":
      return <SettingsScreen />;
    default:
      return <Workspace />;
  }
}
