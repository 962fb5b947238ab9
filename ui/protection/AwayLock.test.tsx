import { act, fireEvent } from "@testing-library/react";
import { emit } from "../store/events";
import { SCREEN_LOCKED_EVENT } from "../store/shell";
import { renderWithStore, setUpStore, type Fixture } from "../workspace/testing/renderWorkspace";
import { AwayLock } from "./AwayLock";

const PASSWORD = { appPasswordHash: { hash: "hash:pw", salt: "" }, appLockEnabled: true };
const profile = { displayName: "Ann", avatarLocalPath: "", onboardingCompleted: true };

// The workspace open, one category unlocked; the clock is the test's from here on.
async function openWorkspace(settings: object, secrets: object): Promise<Fixture> {
  const fixture = setUpStore({ profile, settings, categories: [], links: [] }, secrets);
  await renderWithStore(fixture, <AwayLock />);
  vi.useFakeTimers();
  act(() => {
    fixture.store.setAppUnlocked(true);
    fixture.store.unlockCategory("vault");
    fixture.store.setCurrentScreen("home");
  });
  return fixture;
}

const locked = (fixture: Fixture) => {
  const state = fixture.store.getState();
  return state.currentScreen === "lock" && !state.isAppUnlocked && state.unlockedCategoryIds.size === 0;
};

const idleFor = (ms: number) => act(() => vi.advanceTimersByTime(ms));

afterEach(() => vi.useRealTimers());

describe("locking when away", () => {
  it("locks after the chosen minutes without input; input starts the wait again", async () => {
    const fixture = await openWorkspace({ autoLockMinutes: 1 }, PASSWORD);
    idleFor(59_000);
    fireEvent.keyDown(window, { key: "a" });
    idleFor(59_000);
    fireEvent.mouseMove(document.body);
    idleFor(59_000);
    expect(locked(fixture)).toBe(false);
    idleFor(1_000);
    expect(locked(fixture)).toBe(true);
  });

  it.each([
    ["locks at once when the screen locks and the setting is on", { lockOnScreenLock: true }, PASSWORD, true],
    ["ignores the screen lock with the setting off (the default)", {}, PASSWORD, false],
    ["never locks without an app password", { lockOnScreenLock: true, autoLockMinutes: 1 }, {}, false],
  ])("%s", async (_, settings, secrets, expected) => {
    const fixture = await openWorkspace(settings, secrets);
    act(() => emit(SCREEN_LOCKED_EVENT, null));
    idleFor(120_000);
    expect(locked(fixture)).toBe(expected);
  });
});
