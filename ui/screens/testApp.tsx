// Test support: the real frame around the screens, over the in-memory host.
import { render } from "@testing-library/react";
import hotToast from "react-hot-toast";
import { AppProvider, useApp } from "../store/AppProvider";
import { createAppStore } from "../store/appStore";
import { createMemoryHost, type MemoryHost } from "../store/memoryTransport";
import { setTransport } from "../store/transport";
import { ThemeProvider } from "../theme/ThemeProvider";
import { themeInput } from "../theme/resolveTheme";
import { ScreenHost } from "./ScreenHost";
import type { AppData, SecretsData } from "../store/types";

function Themed() {
  const { loading, data } = useApp();
  return (
    <ThemeProvider input={themeInput(loading, data.settings.theme)}>
      <ScreenHost />
    </ThemeProvider>
  );
}

export interface TestDocuments {
  app?: Partial<AppData> & Record<string, unknown>;
  secrets?: Partial<SecretsData>;
}

export function onboardedDocuments(overrides: TestDocuments = {}): TestDocuments {
  return {
    app: {
      profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
      categories: [],
      links: [],
      ...overrides.app,
    },
    secrets: overrides.secrets,
  };
}

export function renderApp(documents: TestDocuments = {}, host: MemoryHost = createMemoryHost()) {
  if (documents.app) host.documents.app = JSON.stringify(documents.app);
  if (documents.secrets) host.documents.secrets = JSON.stringify(documents.secrets);
  setTransport(host.transport);
  const store = createAppStore();
  const view = render(
    <AppProvider store={store}>
      <Themed />
    </AppProvider>,
  );
  return { host, store, view };
}

export function spyToasts() {
  return {
    success: vi.spyOn(hotToast, "success"),
    error: vi.spyOn(hotToast, "error"),
    loading: vi.spyOn(hotToast, "loading"),
    dismiss: vi.spyOn(hotToast, "dismiss"),
  };
}

export const toastTexts = (spy: { mock: { calls: unknown[][] } }) => spy.mock.calls.map((call) => call[0]);
