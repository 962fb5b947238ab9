import { afterEach, describe, expect, it, vi } from "vitest";

// The page tests' setup replaces this module; here it is the real one.
const { afterNextFrame } = await vi.importActual<typeof import("./afterNextFrame")>("./afterNextFrame");

describe("afterNextFrame", () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it("waits for the painted frame, and no longer", async () => {
    vi.useFakeTimers();
    let paint: FrameRequestCallback | undefined;
    vi.stubGlobal("requestAnimationFrame", (cb: FrameRequestCallback) => ((paint = cb), 1));
    let resolved = false;
    void afterNextFrame(1000).then(() => (resolved = true));
    await vi.advanceTimersByTimeAsync(10);
    expect(resolved).toBe(false);
    paint?.(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(resolved).toBe(true);
  });

  it("lets a save go on when the view never paints a frame", async () => {
    vi.useFakeTimers();
    vi.stubGlobal("requestAnimationFrame", () => 1);
    let resolved = false;
    void afterNextFrame(1000).then(() => (resolved = true));
    await vi.advanceTimersByTimeAsync(999);
    expect(resolved).toBe(false);
    await vi.advanceTimersByTimeAsync(2);
    expect(resolved).toBe(true);
  });
});
