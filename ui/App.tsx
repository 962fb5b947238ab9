import { AppProvider, useApp } from "./store/AppProvider";
import { ThemeProvider } from "./theme/ThemeProvider";
import { CrashBoundary } from "./screens/frame/CrashBoundary";
import { TitleBar } from "./screens/frame/TitleBar";
import { ResizeEdges } from "./screens/frame/ResizeEdges";
import { ScreenHost } from "./screens/ScreenHost";
import { ToastArea } from "./primitives/ToastArea";
import { UpdateDialog } from "./screens/updates/UpdateDialog";
import { ShortcutsController } from "./screens/shortcuts/ShortcutsController";
import "./screens/frame/frame.css";

function ThemedFrame() {
  const { loading, data } = useApp();
  const themeInput = loading ? "system" : (data.settings.theme as string) || "system";
  return (
    <ThemeProvider input={themeInput}>
      <div className="app-frame">
        <TitleBar />
        <div className="app-content">
          <ScreenHost />
          <UpdateDialog />
          <ShortcutsController />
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
