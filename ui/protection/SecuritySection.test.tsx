import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { onboardedDocuments, renderApp, spyToasts, toastTexts } from "../screens/testApp";
import type { SecretsData } from "../store/types";

afterEach(() => vi.restoreAllMocks());

const PASSWORD = { hash: "hash:secret", salt: "" };

async function openSecurity(secrets: Partial<SecretsData>, app: Record<string, unknown> = {}) {
  const rendered = renderApp(onboardedDocuments({ secrets, app }));
  const { store } = rendered;
  await waitFor(() => expect(store.getState().loading).toBe(false));
  act(() => {
    store.setAppUnlocked(true);
    store.setCurrentScreen("settings");
  });
  await userEvent.click(screen.getByRole("button", { name: "Security" }));
  return rendered;
}

const written = (host: ReturnType<typeof renderApp>["host"]) =>
  host.calls.filter((c) => c.cmd === "write_secrets_data").map((c) => JSON.parse(String(c.args.jsonStr)) as SecretsData);

describe("app lock panel", () => {
  it("Enable without a password checks both fields, sets the password and the lock in one write", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup();
    const { host, store } = await openSecurity({});
    expect(screen.getByText("App Lock (Disabled)")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Enable" }));
    await user.click(screen.getByRole("button", { name: "Enable Lock" }));
    expect(screen.getByText("Password is required")).toBeInTheDocument();
    expect(screen.getByText("Please confirm password")).toBeInTheDocument();

    await user.type(screen.getByPlaceholderText("Enter password"), "abc");
    await user.type(screen.getByPlaceholderText("Confirm password"), "abd");
    await user.click(screen.getByRole("button", { name: "Enable Lock" }));
    expect(screen.getByText("Password must be at least 4 characters")).toBeInTheDocument();
    expect(screen.getByText("Passwords do not match")).toBeInTheDocument();

    await user.type(screen.getByPlaceholderText("Enter password"), "d");
    await user.clear(screen.getByPlaceholderText("Confirm password"));
    await user.type(screen.getByPlaceholderText("Confirm password"), "abcd");
    await user.type(screen.getByPlaceholderText(/My pet's name/), " pet ");
    await user.click(screen.getByRole("button", { name: "Enable Lock" }));

    await waitFor(() => expect(store.getState().currentScreen).toBe("lock"));
    await waitFor(() => expect(written(host)).toHaveLength(1));
    const writes = written(host);
    expect(writes[0]).toMatchObject({ appPasswordHash: PASSWORD_OF("abcd"), appLockEnabled: true, passwordHint: "pet", passwordLength: 4 });
    expect(toastTexts(toasts.success)).toEqual(["App lock enabled"]);
    expect(toastTexts(toasts.loading)).toEqual(["Enabling app lock..."]);
  });

  it("Enable with an existing password asks for it and keeps the clues", async () => {
    const user = userEvent.setup();
    const clues = { passwordHint: "old", passwordLength: 6, passwordCreatedAt: "2025-01-01T00:00:00.000Z" };
    const { host, store } = await openSecurity({ appPasswordHash: PASSWORD, ...clues });
    await user.click(screen.getByRole("button", { name: "Enable" }));
    await user.click(screen.getByRole("button", { name: "Enable Lock" }));
    expect(screen.getByText("Enter your password to enable app lock")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter password"), "wrong");
    await user.click(screen.getByRole("button", { name: "Enable Lock" }));
    expect(await screen.findByText("Incorrect password")).toBeInTheDocument();
    expect(written(host)).toHaveLength(0);
    await user.clear(screen.getByPlaceholderText("Enter password"));
    await user.type(screen.getByPlaceholderText("Enter password"), "secret");
    await user.click(screen.getByRole("button", { name: "Enable Lock" }));
    await waitFor(() => expect(store.getState().currentScreen).toBe("lock"));
    await waitFor(() => expect(written(host)[0]).toMatchObject({ appLockEnabled: true, appPasswordHash: PASSWORD, ...clues }));
  });

  it("Disable asks for confirmation first, then the current password, and keeps the password", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup();
    const { host, store } = await openSecurity({ appPasswordHash: PASSWORD, appLockEnabled: true });
    expect(screen.getByText("App Lock (Enabled)")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Disable" }));
    const dialog = screen.getByRole("dialog");
    expect(within(dialog).getByText("Disable App Lock")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "Cancel" })).toHaveFocus();
    await user.click(within(dialog).getByRole("button", { name: "Continue" }));

    await user.type(screen.getByPlaceholderText("Enter current password"), "{Enter}");
    expect(screen.getByText("Enter your current password to disable lock")).toBeInTheDocument();
    host.failNext("write_secrets_data", "disk full");
    await user.type(screen.getByPlaceholderText("Enter current password"), "secret{Enter}");
    await waitFor(() => expect(toastTexts(toasts.error)).toEqual(["Failed to save secrets: disk full", "Failed to disable app lock"]));
    expect(store.getState().secrets.appLockEnabled).toBe(false);
    await waitFor(() => expect(store.getState().currentScreen).toBe("home"));
    expect(store.getState().secrets.appPasswordHash).toEqual(PASSWORD);
  });

  it("Change checks all fields, verifies the current password and replaces the password and hint", async () => {
    const user = userEvent.setup();
    const { host, store } = await openSecurity({ appPasswordHash: PASSWORD, appLockEnabled: true, passwordHint: "old hint" });
    await user.click(screen.getByRole("button", { name: "Change" }));
    expect(screen.getByPlaceholderText("Current password")).toHaveFocus();
    await user.click(screen.getByRole("button", { name: "Change Password" }));
    for (const text of ["Current password is required", "New password is required", "Please confirm new password"]) {
      expect(screen.getByText(text)).toBeInTheDocument();
    }
    await user.type(screen.getByPlaceholderText("Current password"), "nope");
    await user.type(screen.getByPlaceholderText("New password"), "fresh!");
    await user.type(screen.getByPlaceholderText("Confirm new password"), "fresh!");
    expect(screen.getByPlaceholderText(/My pet's name/)).toHaveValue("old hint");
    await user.clear(screen.getByPlaceholderText(/My pet's name/));
    await user.click(screen.getByRole("button", { name: "Change Password" }));
    expect(await screen.findByText("Incorrect password")).toBeInTheDocument();

    await user.clear(screen.getByPlaceholderText("Current password"));
    await user.type(screen.getByPlaceholderText("Current password"), "secret");
    await user.click(screen.getByRole("button", { name: "Change Password" }));
    await waitFor(() => expect(store.getState().currentScreen).toBe("lock"));
    await waitFor(() => expect(written(host)[0]).toMatchObject({ appPasswordHash: PASSWORD_OF("fresh!"), passwordHint: null, passwordLength: 6 }));
  });

  it("shows the category-lock recovery row only without the lock, with a password and a locked category", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const category = { id: "c", name: "Bank", position: 0, isLocked: true, createdAt: "", updatedAt: "" };
    await openSecurity({ appPasswordHash: PASSWORD, passwordLength: 0 }, { categories: [category] });
    await userEvent.click(screen.getByRole("button", { name: "Forgot Password" }));
    await userEvent.click(screen.getByRole("button", { name: "Reveal Password Hints" }));
    expect(screen.getByText("1:00")).toBeInTheDocument();
    await act(async () => vi.advanceTimersByTime(1000));
    expect(screen.getByText("59s")).toBeInTheDocument();
    for (let i = 0; i < 59; i++) await act(async () => vi.advanceTimersByTime(1000));
    expect(screen.getByText("Your Password Clues")).toBeInTheDocument();
    expect(screen.getByText("0 characters")).toBeInTheDocument();
    expect(screen.queryByText("No hints were saved for this password.")).toBeNull();
    vi.useRealTimers();
  });
});

function PASSWORD_OF(password: string) {
  return { hash: `hash:${password}`, salt: "" };
}

describe("copied secrets and locking when away", () => {
  const writtenSettings = (host: ReturnType<typeof renderApp>["host"]) =>
    host.calls.filter((c) => c.cmd === "write_app_data").map((c) => JSON.parse(String(c.args.jsonStr)).settings);

  it("offers the clipboard time always, with 30 s for an older document, and the lock choices only with a password", async () => {
    await openSecurity({});
    expect(screen.getByRole("combobox", { name: "Clear copied secrets after" })).toHaveValue("30");
    expect(screen.queryByRole("combobox", { name: "Lock automatically" })).not.toBeInTheDocument();
    expect(screen.queryByRole("switch", { name: "Lock when the screen locks" })).not.toBeInTheDocument();
  });

  it("stores each choice as a settings member in app.json", async () => {
    const user = userEvent.setup();
    const { host } = await openSecurity({ appPasswordHash: PASSWORD, appLockEnabled: true });
    const autoLock = screen.getByRole("combobox", { name: "Lock automatically" });
    expect(autoLock).toHaveValue("0");
    expect([...(autoLock as HTMLSelectElement).options].map((o) => o.text)).toEqual([
      "Never",
      "after 1 minute",
      "after 5 minutes",
      "after 15 minutes",
      "after 60 minutes",
    ]);
    await user.selectOptions(autoLock, "after 5 minutes");
    await waitFor(() => expect(writtenSettings(host).at(-1)).toMatchObject({ autoLockMinutes: 5 }));
    await waitFor(() => expect(autoLock).toBeEnabled());
    await user.selectOptions(screen.getByRole("combobox", { name: "Clear copied secrets after" }), "Off");
    await waitFor(() => expect(writtenSettings(host).at(-1)).toMatchObject({ clearClipboardAfterSeconds: 0, autoLockMinutes: 5 }));
    await waitFor(() => expect(autoLock).toBeEnabled());
    await user.click(screen.getByRole("switch", { name: "Lock when the screen locks" }));
    await waitFor(() => expect(writtenSettings(host).at(-1)).toMatchObject({ lockOnScreenLock: true }));
    expect(host.calls.filter((c) => c.cmd === "write_secrets_data")).toEqual([]);
  });
});
