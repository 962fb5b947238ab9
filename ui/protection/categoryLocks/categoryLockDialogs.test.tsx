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
