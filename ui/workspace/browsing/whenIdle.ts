// Runs `work` once the page is idle (after the frames that are due); the answer cancels it.
export function whenIdle(work: () => void): () => void {
  const w = window as Window & {
    requestIdleCallback?: (callback: () => void, options?: { timeout: number }) => number;
    cancelIdleCallback?: (handle: number) => void;
  };
  if (w.requestIdleCallback && w.cancelIdleCallback) {
    const handle = w.requestIdleCallback(work, { timeout: 2000 });
    return () => w.cancelIdleCallback!(handle);
  }
  const timer = setTimeout(work, 200);
  return () => clearTimeout(timer);
}
