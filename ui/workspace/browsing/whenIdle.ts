// Runs `work` once the page is idle; the answer cancels it. Without requestIdleCallback (not
// in every WebKitGTK), it waits for the next painted frame, so a change on screen never waits
// for this work.
export function whenIdle(work: () => void): () => void {
  const w = window as Window & {
    requestIdleCallback?: (callback: () => void, options?: { timeout: number }) => number;
    cancelIdleCallback?: (handle: number) => void;
  };
  if (w.requestIdleCallback && w.cancelIdleCallback) {
    const handle = w.requestIdleCallback(work, { timeout: 2000 });
    return () => w.cancelIdleCallback!(handle);
  }
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => (timer = setTimeout(work, 50)));
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
}
