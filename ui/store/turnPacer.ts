// Paces work done in steps over the page's turns: the next step goes on in the same turn while the
// turn's work so far, with one more step as long as the last, stays within `budgetMs`; otherwise
// it waits for `nextTurn` (the next drawn frame). A step that alone takes the budget gets a turn
// of its own; fast steps share one, where a frame after every step left a fast machine idle most
// of a save (a save of 100 000 links waited on 25 frames for about 10 ms of work each).
export function turnPacer(nextTurn: () => Promise<void>, budgetMs: number, now: () => number = () => performance.now()) {
  let turnStart = now();
  let stepStart = turnStart;
  return async (): Promise<void> => {
    const at = now();
    if (at - turnStart + (at - stepStart) > budgetMs) {
      await nextTurn();
      turnStart = now();
    }
    stepStart = now();
  };
}
