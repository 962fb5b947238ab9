import { act, screen, waitFor, fireEvent } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { onboardedDocuments, renderApp, spyToasts, toastTexts } from "../screens/testApp";

const locked = (extra = {}) =>
  onboardedDocuments({
    secrets: {
      appPasswordHash: { hash: "hash:  open sesame ", salt: "" },
      appLockEnabled: true,
      passwordHint: "a cave",
      passwordLength: 14,
      passwordCreatedAt: "2026-03-05T10:00:00.000Z",
      ...extra,
    },
  });

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("unlock screen", () => {
  it("refuses a wrong password, empties the field, and opens with the untrimmed right one", async () => {
    const user = userEvent.setup();
    const { store } = renderApp(locked());
    const field = await screen.findByPlaceholderText("Enter password");
    expect(screen.getByText("Welcome back, Ada")).toBeInTheDocument();

    await user.click(screen.getByRole("button", { name: "Unlock" }));
    expect(screen.getByText("Please enter your password")).toBeInTheDocument();

    await user.type(field, "open sesame{Enter}");
    expect(await screen.findByText("Incorrect password. Please try again.")).toBeInTheDocument();
    expect(field).toHaveValue("");
    expect(store.getState().isAppUnlocked).toBe(false);

    await user.type(field, "  open sesame {Enter}");
    await waitFor(() => expect(store.getState().currentScreen).toBe("home"));
    expect(store.getState().isAppUnlocked).toBe(true);
  });

  it("a password of blanks only is usable: only an empty entry counts as empty", async () => {
    const user = userEvent.setup();
    const { store } = renderApp(locked({ appPasswordHash: { hash: "hash:    ", salt: "" } }));
    await user.type(await screen.findByPlaceholderText("Enter password"), "    {Enter}");
    await waitFor(() => expect(store.getState().currentScreen).toBe("home"));
  });

  it("reports a failing verification with the host's text", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup();
    const { host } = renderApp(locked());
    host.failNext("verify_password", "Invalid password hash: bad salt");
    await user.type(await screen.findByPlaceholderText("Enter password"), "x{Enter}");
    await waitFor(() => expect(toastTexts(toasts.error)).toContain("Verification failed: Invalid password hash: bad salt"));
  });

  it("without a password offers Continue", async () => {
    const user = userEvent.setup();
    const { store } = renderApp(onboardedDocuments({ secrets: { appLockEnabled: true } }));
    await waitFor(() => expect(store.getState().currentScreen).toBe("home"));
    act(() => {
      store.setAppUnlocked(false);
      store.setCurrentScreen("lock");
    });
    expect(screen.getByText("Ready to continue")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Continue" }));
    expect(store.getState()).toMatchObject({ currentScreen: "home", isAppUnlocked: true });
  });

  it("reveals the clues 60 seconds after Forgot password?, and Go back starts over", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    renderApp(locked({ passwordHint: null }));
    fireEvent.click(await screen.findByText("Forgot password?"));
    expect(screen.getByRole("timer")).toHaveTextContent("1:00");
    for (let i = 0; i < 30; i++) await act(async () => vi.advanceTimersByTime(1000));
    expect(screen.getByRole("timer")).toHaveTextContent("0:30");
    fireEvent.click(screen.getByRole("button", { name: "Go back" }));
    fireEvent.click(screen.getByText("Forgot password?"));
    expect(screen.getByRole("timer")).toHaveTextContent("1:00");
    for (let i = 0; i < 59; i++) await act(async () => vi.advanceTimersByTime(1000));
    expect(screen.getByRole("timer")).toHaveTextContent("0:01");
    await act(async () => vi.advanceTimersByTime(1000));
    expect(screen.queryByRole("timer")).toBeNull();
    expect(screen.getByText("No hint was set for this password.")).toBeInTheDocument();
    expect(screen.getByText("14 characters")).toBeInTheDocument();
    expect(screen.getByText("Password Set On")).toBeInTheDocument();
  });

  it("says no recovery information exists when neither hint nor length is known", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    renderApp(locked({ passwordHint: null, passwordLength: null }));
    fireEvent.click(await screen.findByText("Forgot password?"));
    for (let i = 0; i < 60; i++) await act(async () => vi.advanceTimersByTime(1000));
    expect(screen.getByText(/No recovery information is available/)).toBeInTheDocument();
  });
});
