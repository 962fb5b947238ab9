// Resolves once the browser has had the chance to paint the current state: after the next
// animation frame, or after a short wait when frames are not coming (a hidden window). Work
// started after it, such as serialising a large document, does not delay what a click shows.
const HIDDEN_WINDOW_WAIT_MS = 100;

export function afterNextFrame(): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, HIDDEN_WINDOW_WAIT_MS);
    if (typeof requestAnimationFrame !== "function") return;
    requestAnimationFrame(() =>
      setTimeout(() => {
        clearTimeout(timer);
        resolve();
      }, 0),
    );
  });
}
