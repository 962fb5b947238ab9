import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { CrashBoundary } from "./CrashBoundary";
import { TitleBar } from "./TitleBar";
import { onboardedDocuments, renderApp, spyToasts, toastTexts } from "../testApp";
import { createMemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";

afterEach(() => vi.restoreAllMocks());

describe("screens at start", () => {
  it.each([
    ["a first start", {}, "Get Started", false],
    ["the lock on", onboardedDocuments({ secrets: { appLockEnabled: true, appPasswordHash: { hash: "h", salt: "" } } }), "Unlock workspace", false],
    ["the lock on without a password", onboardedDocuments({ secrets: { appLockEnabled: true } }), null, true],
  ] as const)("%s", async (_name, documents, text, unlocked) => {
    const { store } = renderApp(documents);
    expect(screen.getByText("Loading Tessera...")).toBeInTheDocument();
    if (text) expect(await screen.findByText(text)).toBeInTheDocument();
    await waitFor(() => expect(store.getState().loading).toBe(false));
    expect(store.getState().isAppUnlocked).toBe(unlocked);
    if (unlocked) expect(store.getState().currentScreen).toBe("home");
  });

  it("a failed read shows the failure page; Retry continues as a normal start", async () => {
    const toasts = spyToasts();
    const host = createMemoryHost();
    host.failNext("read_app_data", "Failed to read /x/app.json: Permission denied");
    renderApp({}, host);
    expect(await screen.findByText("Failed to load data")).toBeInTheDocument();
    expect(screen.getByText("Failed to read /x/app.json: Permission denied")).toBeInTheDocument();
    expect(toastTexts(toasts.error)).toEqual(["Failed to load data: Failed to read /x/app.json: Permission denied"]);
    await userEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByText("Get Started")).toBeInTheDocument();
  });
});

describe("crash page", () => {
  it("logs the error, offers the details, and Try again builds the frame afresh", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    let explode = true;
    let mounts = 0;
    function Fragile() {
      const [id] = useState(() => ++mounts);
      if (explode) throw new Error("kaboom");
      return <p>frame {id}</p>;
    }
    render(
      <CrashBoundary>
        <Fragile />
      </CrashBoundary>,
    );
    expect(screen.getByText("Something went wrong")).toBeInTheDocument();
    expect(log.mock.calls.some((call) => call[0] === "[ErrorBoundary] Uncaught render error:")).toBe(true);
    expect(screen.getByText("Show error details")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Reload App" })).toBeInTheDocument();
    explode = false;
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(screen.getByText(/^frame \d+$/)).toBeInTheDocument();
  });
});

describe("title bar", () => {
  it("asks the window to move on a press in the bar, not on its buttons, and ignores failures", async () => {
    const host = createMemoryHost();
    const seen: string[] = [];
    for (const cmd of ["minimize", "toggleMaximize", "close", "startDragging"]) {
      host.handlers.set(`shell.window.${cmd}`, () => {
        seen.push(cmd);
        throw "no window";
      });
    }
    host.handlers.set("shell.window.isMaximized", () => true);
    setTransport(host.transport);
    render(<TitleBar />);
    expect(await screen.findByRole("button", { name: "Restore" })).toBeInTheDocument();
    fireEvent.mouseDown(screen.getByRole("banner"), { button: 0 });
    fireEvent.mouseDown(screen.getByRole("button", { name: "Close" }), { button: 0 });
    fireEvent.mouseDown(screen.getByText("Tessera"), { button: 0 });
    fireEvent.click(screen.getByRole("button", { name: "Minimize" }));
    fireEvent.click(screen.getByRole("button", { name: "Restore" }));
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    await waitFor(() => expect(seen).toEqual(["startDragging", "minimize", "toggleMaximize", "close"]));
  });
});

describe("screen rule during a session", () => {
  it("a new password record with equal content shows the unlock screen again", async () => {
    const record = { hash: "hash:pw", salt: "" };
    const { store } = renderApp(onboardedDocuments({ secrets: { appLockEnabled: true, appPasswordHash: record } }));
    await waitFor(() => expect(store.getState().currentScreen).toBe("lock"));
    act(() => {
      store.setAppUnlocked(true);
      store.setCurrentScreen("home");
    });
    act(() => store.setData((d) => ({ ...d, links: [] })));
    expect(store.getState().currentScreen).toBe("home");
    act(() => store.setSecrets((s) => ({ ...s, appPasswordHash: { ...record } })));
    await waitFor(() => expect(store.getState().currentScreen).toBe("lock"));
    expect(store.getState().isAppUnlocked).toBe(true);
  });
});
