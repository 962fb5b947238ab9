// A line of steps run one after another in the order they were called; a failed step is
// reported to its own caller and does not stop the ones after it.
export function callOrder(): <T>(step: () => Promise<T> | T) => Promise<T> {
  let last: Promise<unknown> = Promise.resolve();
  return (step) => {
    const run = last.then(step);
    last = run.catch(() => undefined);
    return run;
  };
}
