import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it } from "vitest";
import { AppProvider } from "../../store/AppProvider";
import { createAppStore } from "../../store/appStore";
import { emit } from "../../store/events";
import { createMemoryHost, type MemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { UPDATE_AVAILABLE_EVENT, UPDATE_STATUS_EVENT } from "../../store/updater";
import { UpdateDialog, resetUpdateCheck } from "./UpdateDialog";

const status = (value: string, error?: string) => act(() => emit(UPDATE_STATUS_EVENT, error ? { status: value, error } : { status: value }));

// A workspace past onboarding whose host offers 1.5.0 on every check.
function setup(install: (host: MemoryHost) => void = () => {}) {
  resetUpdateCheck();
  const host = createMemoryHost();
  host.documents.app = JSON.stringify({ profile: { displayName: "Ada", onboardingCompleted: true } });
  host.handlers.set("shell.app.version", () => "1.4.2");
  host.handlers.set("shell.updater.check", () => {
    setTimeout(() => emit(UPDATE_AVAILABLE_EVENT, { version: "1.5.0", date: "2026-12-01T10:00:00Z", body: "Faster search\n\n- fixes" }));
    return null;
  });
  host.handlers.set("shell.updater.install", () => (setTimeout(() => install(host)), null));
  host.handlers.set("shell.process.relaunch", () => null);
  setTransport(host.transport);
  const store = createAppStore();
  render(
    <AppProvider store={store}>
      <UpdateDialog />
    </AppProvider>,
  );
  return { host, store };
}

async function openOnHome() {
  const context = setup();
  await waitFor(() => expect(context.store.getState().loading).toBe(false));
  act(() => {
    context.store.setAppUnlocked(true);
    context.store.setCurrentScreen("home");
  });
  await screen.findByText("Version 1.5.0 is ready");
  return context;
}

describe("UpdateDialog", () => {
  beforeEach(() => {
    Object.defineProperty(navigator, "userAgent", { value: "Mozilla/5.0 (X11; Linux x86_64)", configurable: true });
  });

  it("opens after the unlock with the running version and the notes, and Later dismisses it", async () => {
    const { host } = await openOnHome();
    expect(screen.getByRole("heading", { name: "Update Available" })).toBeInTheDocument();
    expect(screen.getByText("You are currently on 1.4.2.")).toBeInTheDocument();
    expect(screen.getByText("Release notes")).toBeInTheDocument();
    expect(screen.getByText(/Faster search/).textContent).toBe("Faster search\n\n- fixes");
    expect(screen.queryByText(/UAC prompt/)).toBeNull();

    await userEvent.click(screen.getByRole("button", { name: "Later" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(host.calls.filter((c) => c.cmd === "shell.updater.check")).toHaveLength(1);
  });

  it("does not check while the session is locked", async () => {
    const { host, store } = setup();
    await waitFor(() => expect(store.getState().loading).toBe(false));
    act(() => store.setCurrentScreen("lock"));
    expect(host.calls.some((c) => c.cmd === "shell.updater.check")).toBe(false);
  });

  it("installs, hides Later and the close button meanwhile, then relaunches", async () => {
    const { host } = await openOnHome();
    await userEvent.click(screen.getByRole("button", { name: "Install Update" }));
    expect(screen.getByText("Preparing the installer...")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Later" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Close" })).toBeNull();
    expect(screen.getByRole("button", { name: "Install Update" })).toBeDisabled();

    status("PENDING");
    expect(screen.getByText("Downloading and preparing the update...")).toBeInTheDocument();
    status("DONE");
    expect(screen.getByText("Update installed. Restarting...")).toBeInTheDocument();
    await waitFor(() => expect(host.calls.some((c) => c.cmd === "shell.process.relaunch")).toBe(true));
  });

  it("shows the install failure text, then Close returns to idle", async () => {
    await openOnHome();
    await userEvent.click(screen.getByRole("button", { name: "Install Update" }));
    status("ERROR", "Failed to verify the update package: the signature does not match the package");
    expect(await screen.findByText("The update could not be installed. Please try again.")).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Update Problem" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Install Update" })).toBeEnabled();
    const quietClose = screen.getAllByRole("button", { name: "Close" }).find((b) => b.textContent === "Close");
    await userEvent.click(quietClose!);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("shows the Windows panel only on Windows", async () => {
    Object.defineProperty(navigator, "userAgent", { value: "Mozilla/5.0 (Windows NT 10.0; Win64; x64)", configurable: true });
    await openOnHome();
    expect(screen.getByText(/Windows may still show a security or UAC prompt/)).toBeInTheDocument();
  });
});
