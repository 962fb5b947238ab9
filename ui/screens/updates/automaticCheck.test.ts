import { describe, expect, it, vi } from "vitest";
import { AutomaticUpdateCheck, type CheckConditions } from "./automaticCheck";
import type { UpdateOffer } from "../../store/updater";

const ready: CheckConditions = { documentsLoaded: true, onboardingCompleted: true, appUnlocked: true, screen: "home" };
const offer: UpdateOffer = { version: "1.5.0" };

function deferred() {
  let resolve!: (value: UpdateOffer | null) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<UpdateOffer | null>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

function setup() {
  const answer = deferred();
  const check = vi.fn(() => answer.promise);
  const onOffer = vi.fn();
  return { answer, check, onOffer, auto: new AutomaticUpdateCheck(check, onOffer) };
}

describe("automatic update check", () => {
  it.each([
    { name: "documents still loading", conditions: { ...ready, documentsLoaded: false } },
    { name: "during onboarding", conditions: { ...ready, onboardingCompleted: false, screen: "onboarding" } },
    { name: "on the unlock screen", conditions: { ...ready, appUnlocked: false, screen: "lock" } },
    { name: "on another screen", conditions: { ...ready, screen: "loading" } },
  ])("does not start $name", ({ conditions }) => {
    const { auto, check } = setup();
    auto.observe(conditions);
    expect(check).not.toHaveBeenCalled();
    expect(auto.hasStarted).toBe(false);
  });

  it("starts once, after the unlock, on the workspace or the settings", async () => {
    const { auto, check, onOffer, answer } = setup();
    auto.observe({ ...ready, appUnlocked: false, screen: "lock" });
    auto.observe({ ...ready, screen: "settings" });
    auto.observe({ ...ready, screen: "settings" });
    expect(check).toHaveBeenCalledTimes(1);
    answer.resolve(offer);
    await answer.promise;
    await Promise.resolve();
    expect(onOffer).toHaveBeenCalledWith(offer);
    auto.observe(ready);
    expect(check).toHaveBeenCalledTimes(1);
  });

  it.each([
    { name: "a switch from home to settings", change: { ...ready, screen: "settings" } },
    { name: "a lock of the session", change: { ...ready, appUnlocked: false, screen: "lock" } },
    { name: "a reload of the documents", change: { ...ready, documentsLoaded: false } },
  ])("drops the answer after $name, even when it changes back, and never checks again", async ({ change }) => {
    const { auto, check, onOffer, answer } = setup();
    auto.observe(ready);
    auto.observe(change);
    auto.observe(ready);
    answer.resolve(offer);
    await answer.promise;
    await Promise.resolve();
    expect(onOffer).not.toHaveBeenCalled();
    auto.observe(ready);
    expect(check).toHaveBeenCalledTimes(1);
  });

  it("shows nothing for no update or a failed check", async () => {
    for (const outcome of ["none", "failed"] as const) {
      const { auto, onOffer, answer } = setup();
      auto.observe(ready);
      if (outcome === "none") answer.resolve(null);
      else answer.reject("offline");
      await answer.promise.catch(() => {});
      await Promise.resolve();
      expect(onOffer).not.toHaveBeenCalled();
    }
  });
});
