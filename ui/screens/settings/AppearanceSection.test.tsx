import { act, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { onboardedDocuments, renderApp, spyToasts, toastTexts } from "../testApp";

const theme = () => document.documentElement.getAttribute("data-theme");

// A controllable colour-scheme preference.
function mockSystemScheme(dark: boolean) {
  const listeners = new Set<(e: { matches: boolean }) => void>();
  const media = {
    get matches() {
      return dark;
    },
    addEventListener: (_: string, l: (e: { matches: boolean }) => void) => listeners.add(l),
    removeEventListener: (_: string, l: (e: { matches: boolean }) => void) => listeners.delete(l),
  };
  vi.stubGlobal("matchMedia", () => media);
  return (next: boolean) => {
    dark = next;
    for (const l of [...listeners]) l({ matches: next });
  };
}

async function openAppearance(settings: Record<string, unknown> = {}) {
  const rendered = renderApp(onboardedDocuments({ app: { settings: { theme: "dark", ...settings } as never } }));
  await waitFor(() => expect(rendered.store.getState().loading).toBe(false));
  act(() => rendered.store.setCurrentScreen("settings"));
  await userEvent.click(screen.getByRole("button", { name: "Appearance" }));
  return rendered;
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("appearance", () => {
  it("a failed theme write returns the page to the previous colours and keeps the new value in memory", async () => {
    mockSystemScheme(true);
    const toasts = spyToasts();
    const { host, store } = await openAppearance();
    expect(theme()).toBe("dark");
    host.failNext("write_app_data", "disk full");
    await userEvent.click(screen.getByRole("button", { name: "Light" }));
    await waitFor(() => expect(toastTexts(toasts.error)).toEqual(["Failed to save data: disk full", "Failed to save theme"]));
    expect(theme()).toBe("dark");
    expect(screen.getByRole("button", { name: "Dark" })).toHaveAttribute("aria-pressed", "true");
    expect(store.getState().data.settings.theme).toBe("light");
    expect(toasts.dismiss).toHaveBeenCalled();
  });

  it("System follows the operating system's changes; a fixed choice ignores them", async () => {
    const setSystemDark = mockSystemScheme(true);
    const toasts = spyToasts();
    const { host } = await openAppearance({ theme: "light" });
    expect(theme()).toBe("light");
    await userEvent.click(screen.getByRole("button", { name: "System" }));
    expect(theme()).toBe("dark");
    await waitFor(() => expect(toastTexts(toasts.success)).toContain("Theme updated"));
    expect(JSON.parse(host.documents.app!).settings.theme).toBe("system");
    act(() => setSystemDark(false));
    expect(theme()).toBe("light");
    await userEvent.click(screen.getByRole("button", { name: "Dark" }));
    act(() => setSystemDark(true));
    act(() => setSystemDark(false));
    expect(theme()).toBe("dark");
  });

  it("the default view switches the session view at once, and rolls it back when the write fails", async () => {
    mockSystemScheme(true);
    const toasts = spyToasts();
    const { host, store } = await openAppearance();
    await userEvent.click(screen.getByRole("button", { name: "List" }));
    expect(store.getState().viewMode).toBe("list");
    await waitFor(() => expect(toastTexts(toasts.success)).toContain("Default view updated"));
    host.failNext("write_app_data", "disk full");
    await userEvent.click(screen.getByRole("button", { name: "Grid" }));
    await waitFor(() => expect(toastTexts(toasts.error)).toContain("Failed to save view"));
    expect(store.getState().viewMode).toBe("list");
    await userEvent.click(screen.getByRole("button", { name: "Large" }));
    await waitFor(() => expect(JSON.parse(host.documents.app!).settings).toMatchObject({ cardSize: "lg", defaultView: "grid" }));
  });
});
