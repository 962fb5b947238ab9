// Measures, in the page, each key from its keydown handler to the frame that shows the character
// (the next animation frame plus the task after it, once painting is done). Loaded as it is
// into the bare input page and into Tessera, so both measure the same way.
(() => {
  if (window.__keyTimes) return;
  window.__keyTimes = [];
  let pressedAt = null;
  addEventListener("keydown", () => (pressedAt = performance.now()), true);
  addEventListener(
    "input",
    () => {
      const start = pressedAt;
      pressedAt = null;
      if (start === null) return;
      requestAnimationFrame(() =>
        setTimeout(() => {
          window.__keyTimes.push(performance.now() - start);
          if (window.__keyTimesToTitle) document.title = `keys ${JSON.stringify(window.__keyTimes)}`;
        }, 0),
      );
    },
    true,
  );
})();
