import { AppProvider, useApp } from "./store/AppProvider";
import { ThemeProvider } from "./theme/ThemeProvider";
import { themeInput } from "./theme/resolveTheme";
import { CrashBoundary } from "./screens/frame/CrashBoundary";
import { TitleBar } from "./screens/frame/TitleBar";
import { ResizeEdges } from "./screens/frame/ResizeEdges";
import { ScreenHost } from "./screens/ScreenHost";
import { ToastArea } from "./primitives/ToastArea";
import { UpdateDialog } from "./screens/updates/UpdateDialog";
import { ShortcutsController } from "./screens/shortcuts/ShortcutsController";
import { AwayLock } from "./protection/AwayLock";
import "./screens/frame/frame.css";

function ThemedFrame() {
  const { loading, data } = useApp();
  return (
    <ThemeProvider input={themeInput(loading, data.settings.theme)}>
      <div className="app-frame">
        <TitleBar />
        <div className="app-content">
          <ScreenHost />
          <UpdateDialog />
          <ShortcutsController />
          <AwayLock />
        </div>
      </div>
    </ThemeProvider>
  );
}

export function App() {
  return (
    <>
      <CrashBoundary>
        <AppProvider>
          <ThemedFrame />
        </AppProvider>
      </CrashBoundary>
      <ToastArea />
      <ResizeEdges />
    </>
  );
}
