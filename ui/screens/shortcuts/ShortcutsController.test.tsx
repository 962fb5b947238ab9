import { act, waitFor } from "@testing-library/react";
import { emit } from "../../store/events";
import { ADD_LINK_EVENT } from "../../workspace/addLinkEvent";
import { renderWithStore, setUpStore, type Fixture } from "../../workspace/testing/renderWorkspace";
import { GLOBAL_ADD_LINK_EVENT, ShortcutsController } from "./ShortcutsController";
import { pendingQuickAdd } from "./quickAdd";

let fixture: Fixture;
let delivered: string[];
const record = (event: Event) => delivered.push((event as CustomEvent<{ initialUrl: string }>).detail.initialUrl);

async function start(secrets: object, screen: string, clipboard: string, askedBeforeListening = false) {
  fixture = setUpStore({ profile: { onboardingCompleted: true } }, secrets);
  fixture.host.handlers.set("shell.clipboard.readText", () => clipboard);
  fixture.host.handlers.set("shell.quickAdd.takeEarly", () => askedBeforeListening);
  await renderWithStore(fixture, <ShortcutsController />);
  act(() => fixture.store.setCurrentScreen(screen));
}

beforeEach(() => {
  delivered = [];
  pendingQuickAdd.set(null);
  window.addEventListener(ADD_LINK_EVENT, record);
});
afterEach(() => window.removeEventListener(ADD_LINK_EVENT, record));

const locked = { appLockEnabled: true, appPasswordHash: { hash: "hash:pw", salt: "" } };

it("keeps a hot-key press pending on the unlock screen and delivers it after unlocking", async () => {
  await start(locked, "lock", "  docs.example/guide  ");
  await act(async () => emit(GLOBAL_ADD_LINK_EVENT, null));
  await waitFor(() => expect(pendingQuickAdd.get()).toEqual({ initialUrl: "docs.example/guide" }));
  await new Promise((resolve) => setTimeout(resolve, 100));
  expect(fixture.store.getState().currentScreen).toBe("lock");
  expect(delivered).toEqual([]);

  act(() => {
    fixture.store.setAppUnlocked(true);
    fixture.store.setCurrentScreen("home");
  });
  await waitFor(() => expect(delivered).toEqual(["docs.example/guide"]));
  expect(pendingQuickAdd.get()).toBeNull();
});

it.each([
  [true, ["https://early.example"]],
  [false, []],
])("carries out a quick add asked for before the page listened: %s", async (asked, expected) => {
  await start({}, "home", "https://early.example", asked);
  act(() => fixture.store.setAppUnlocked(true));
  await new Promise((resolve) => setTimeout(resolve, 150));
  expect(delivered).toEqual(expected);
});

it("does not strand a quick add in a workspace without a lock that was never marked unlocked", async () => {
  await start({}, "lock", "two words");
  await act(async () => emit(GLOBAL_ADD_LINK_EVENT, null));
  await waitFor(() => expect(delivered).toEqual([""]));
  expect(fixture.store.getState().currentScreen).toBe("home");
});

it("answers Ctrl+N only on the workspace and settings screens, and Ctrl+Shift+K not at all", async () => {
  await start({}, "onboarding", "https://a.example");
  act(() => void window.dispatchEvent(new KeyboardEvent("keydown", { key: "n", ctrlKey: true })));
  await new Promise((resolve) => setTimeout(resolve, 100));
  expect(delivered).toEqual([]);

  act(() => fixture.store.setCurrentScreen("settings"));
  const shiftK = new KeyboardEvent("keydown", { key: "K", ctrlKey: true, shiftKey: true, cancelable: true });
  act(() => void window.dispatchEvent(shiftK));
  expect(shiftK.defaultPrevented).toBe(false);
  expect(fixture.store.getState().currentScreen).toBe("settings");

  const ctrl1 = new KeyboardEvent("keydown", { key: "2", ctrlKey: true, cancelable: true });
  act(() => void window.dispatchEvent(ctrl1));
  expect(ctrl1.defaultPrevented).toBe(true);
  expect(fixture.store.getState()).toMatchObject({ currentScreen: "home", viewMode: "list" });

  act(() => void window.dispatchEvent(new KeyboardEvent("keydown", { key: "n", ctrlKey: true })));
  await waitFor(() => expect(delivered).toEqual(["https://a.example"]));
});
