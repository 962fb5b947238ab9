// Calls `onIdle` once `idleMs` pass without input in the window; every input starts the wait again.
const INPUT_EVENTS = ["keydown", "mousedown", "mousemove", "wheel", "touchstart"] as const;

export function watchIdle(target: EventTarget, idleMs: number, onIdle: () => void): () => void {
  let timer = setTimeout(onIdle, idleMs);
  const restart = () => {
    clearTimeout(timer);
    timer = setTimeout(onIdle, idleMs);
  };
  const options = { capture: true, passive: true };
  for (const name of INPUT_EVENTS) target.addEventListener(name, restart, options);
  return () => {
    clearTimeout(timer);
    for (const name of INPUT_EVENTS) target.removeEventListener(name, restart, options);
  };
}
