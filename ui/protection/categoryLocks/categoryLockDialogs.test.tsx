import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { AppProvider } from "../../store/AppProvider";
import { createAppStore } from "../../store/appStore";
import { createMemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import type { Category, SecretsData } from "../../store/types";
import { spyToasts, toastTexts } from "../../screens/testApp";
import { RemoveLockDialog } from "./RemoveLockDialog";
import { UnlockCategoryDialog } from "./UnlockCategoryDialog";
import { SetLockDialog } from "./SetLockDialog";
import { useState } from "react";

afterEach(() => vi.restoreAllMocks());

const WORK: Category = { id: "c1", name: "Work", position: 0, isLocked: true, createdAt: "t", updatedAt: "t" };
const DIALOGS = {
  remove: { Dialog: RemoveLockDialog, submit: "Remove Lock", failure: "Failed to remove category lock" },
  unlock: { Dialog: UnlockCategoryDialog, submit: "Unlock", failure: "Failed to verify password" },
};

async function open(kind: keyof typeof DIALOGS, secrets: Partial<SecretsData> = { appPasswordHash: { hash: "hash:pw", salt: "" } }) {
  const host = createMemoryHost();
  host.documents.app = JSON.stringify({ profile: { onboardingCompleted: true }, categories: [WORK], links: [] });
  host.documents.secrets = JSON.stringify(secrets);
  setTransport(host.transport);
  const store = createAppStore();
  const onClose = vi.fn();
  const { Dialog } = DIALOGS[kind];
  render(
    <AppProvider store={store}>
      <Dialog category={WORK} onClose={onClose} />
    </AppProvider>,
  );
  await waitFor(() => expect(store.getState().loading).toBe(false));
  const submit = () => userEvent.click(screen.getByRole("button", { name: DIALOGS[kind].submit }));
  return { host, store, onClose, submit };
}

describe.each(Object.keys(DIALOGS) as (keyof typeof DIALOGS)[])("%s dialog", (kind) => {
  it("answers an empty entry as a wrong password", async () => {
    const { onClose, submit } = await open(kind);
    await submit();
    expect(await screen.findByText("Incorrect password")).toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();
  });

  it("says so when no password exists", async () => {
    const { submit } = await open(kind, {});
    await submit();
    expect(await screen.findByText("No password found")).toBeInTheDocument();
  });

  it("reports a failing check with its own toast and stays open", async () => {
    const toasts = spyToasts();
    const { host, onClose, submit } = await open(kind);
    host.failNext("verify_password", "keyring down");
    await userEvent.type(screen.getByPlaceholderText("Enter password"), "pw");
    await submit();
    await waitFor(() => expect(toastTexts(toasts.error)).toEqual([DIALOGS[kind].failure]));
    expect(onClose).not.toHaveBeenCalled();
  });
});

it("Remove Lock writes the category unlocked, keeps it in the session set, then toasts", async () => {
  const toasts = spyToasts();
  const { host, store, onClose, submit } = await open("remove");
  act(() => store.unlockCategory("c1"));
  await userEvent.type(screen.getByPlaceholderText("Enter password"), "pw");
  await submit();
  await waitFor(() => expect(onClose).toHaveBeenCalled());
  expect(JSON.parse(host.documents.app!).categories[0]).toMatchObject({ id: "c1", isLocked: false });
  expect(store.getState().unlockedCategoryIds.has("c1")).toBe(true);
  expect(toastTexts(toasts.success)).toEqual(['Lock removed from "Work"']);
});

it("Remove Lock reports a failed write with the store's toast, then its own", async () => {
  const toasts = spyToasts();
  const { host, onClose, submit } = await open("remove");
  host.failNext("write_app_data", "disk full");
  await userEvent.type(screen.getByPlaceholderText("Enter password"), "pw");
  await submit();
  await waitFor(() => expect(toastTexts(toasts.error)).toEqual(["Failed to save data: disk full", "Failed to remove category lock"]));
  expect(onClose).not.toHaveBeenCalled();
});

it("Unlock Category opens the category for the session without writing", async () => {
  const toasts = spyToasts();
  const { host, store, onClose, submit } = await open("unlock");
  await userEvent.type(screen.getByPlaceholderText("Enter password"), "pw");
  await submit();
  await waitFor(() => expect(onClose).toHaveBeenCalled());
  expect(store.getState().unlockedCategoryIds.has("c1")).toBe(true);
  expect(host.calls.some((c) => c.cmd === "write_app_data")).toBe(false);
  expect(toastTexts(toasts.success)).toEqual(['"Work" unlocked']);
});

describe("Set Lock with a first password", () => {
  const HOME: Category = { ...WORK, id: "c2", name: "Home", isLocked: false };

  async function openSetLock(failSecrets?: string) {
    const host = createMemoryHost();
    host.documents.app = JSON.stringify({ profile: { onboardingCompleted: true }, categories: [{ ...WORK, isLocked: false }, HOME], links: [] });
    host.documents.secrets = JSON.stringify({});
    setTransport(host.transport);
    if (failSecrets) host.failNext("write_secrets_data", failSecrets);
    const store = createAppStore();
    let choose: (category: Category | null) => void = () => {};
    function Harness() {
      const [category, setCategory] = useState<Category | null>(null);
      choose = setCategory;
      return <SetLockDialog category={category} onClose={() => setCategory(null)} />;
    }
    render(
      <AppProvider store={store}>
        <Harness />
      </AppProvider>,
    );
    await waitFor(() => expect(store.getState().loading).toBe(false));
    return { host, store, choose: (category: Category | null) => act(() => choose(category)) };
  }

  async function setFirstPassword() {
    await userEvent.type(screen.getByPlaceholderText("Enter password"), "secret1");
    await userEvent.type(screen.getByPlaceholderText("Confirm password"), "secret1");
    await userEvent.click(screen.getByRole("button", { name: "Set Lock" }));
  }

  it("never leaves a locked category without a password when the password cannot be written", async () => {
    const { host, store, choose } = await openSetLock("disk full");
    await choose({ ...WORK, isLocked: false });
    await setFirstPassword();
    await waitFor(() => expect(host.calls.map((c) => c.cmd)).toContain("write_secrets_data"));
    await waitFor(() => expect(screen.getByRole("button", { name: "Set Lock" })).toBeEnabled());
    expect(store.getState().data.categories.every((c) => !c.isLocked)).toBe(true);
    expect(host.calls.map((c) => c.cmd)).not.toContain("write_app_data");
  });

  it("gives the password field the focus when a second category is locked", async () => {
    const { store, choose } = await openSetLock();
    await choose({ ...WORK, isLocked: false });
    await setFirstPassword();
    await waitFor(() => expect(store.getState().secrets.appPasswordHash).not.toBeNull());
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    await choose(HOME);
    expect(screen.getByPlaceholderText("Enter your password")).toHaveFocus();
  });
});
