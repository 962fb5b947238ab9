// Resolves in a later task, once the page has drawn its next frame: WebKit runs ready timers
// and posted messages ahead of drawing, so work that only yields to them keeps a click's frame
// waiting until all of it is done. A view that draws no frames (hidden, or driven by WebDriver)
// gets the next task after a short wait instead.
const NO_FRAME_WAIT_MS = 50;

export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    let done = false;
    const go = () => {
      if (done) return;
      done = true;
      setTimeout(resolve, 0);
    };
    requestAnimationFrame(go);
    setTimeout(go, NO_FRAME_WAIT_MS);
  });
}
