// Resolves once the browser has painted the current state: after the next animation frame,
// or at once when the window is or becomes hidden, since a hidden window paints no frames.
// A view that paints nothing although it counts as visible (an occluded or virtual display
// may never run animation frames) must not hold a save back, so a frame that has not come
// within the limit lets the caller go on anyway.
const FRAME_WAIT_LIMIT_MS = 1000;

export function afterNextFrame(limitMs = FRAME_WAIT_LIMIT_MS): Promise<void> {
  return new Promise((resolve) => {
    if (typeof requestAnimationFrame !== "function" || document.visibilityState === "hidden") {
      setTimeout(resolve, 0);
      return;
    }
    let settled = false;
    const done = () => {
      if (settled) return;
      settled = true;
      document.removeEventListener("visibilitychange", done);
      clearTimeout(limit);
      resolve();
    };
    const limit = setTimeout(done, limitMs);
    document.addEventListener("visibilitychange", done);
    requestAnimationFrame(() => setTimeout(done, 0));
  });
}
