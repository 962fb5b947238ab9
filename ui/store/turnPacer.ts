// Paces work done in steps over the page's turns: the next step goes on in the same turn until
// the turn's work reaches `budgetMs`, then waits for `nextTurn` (the next drawn frame), so a turn
// runs over its budget by one step at most. Fast steps share a turn, where a frame after every
// step left a fast machine idle most of a save (a save of 100 000 links waited on 25 frames for
// about 10 ms of work each).
export function turnPacer(nextTurn: () => Promise<void>, budgetMs: number, now: () => number = () => performance.now()) {
  let turnStart = now();
  return async (): Promise<void> => {
    if (now() - turnStart < budgetMs) return;
    await nextTurn();
    turnStart = now();
  };
}
