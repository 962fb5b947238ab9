// Resolves once the browser has painted the current state: after the next animation frame
// (a slow frame is waited for, since work started earlier would delay it further), with a
// long safety wait, and at once in a hidden window, which paints no frames.
const SAFETY_WAIT_MS = 1000;

export function afterNextFrame(): Promise<void> {
  return new Promise((resolve) => {
    if (typeof requestAnimationFrame !== "function" || document.visibilityState === "hidden") {
      setTimeout(resolve, 0);
      return;
    }
    const timer = setTimeout(resolve, SAFETY_WAIT_MS);
    requestAnimationFrame(() =>
      setTimeout(() => {
        clearTimeout(timer);
        resolve();
      }, 0),
    );
  });
}
