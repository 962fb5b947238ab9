import { turnPacer } from "./turnPacer";

// Steps of a fixed length on a clock of our own: which steps had to wait for a new turn.
async function waitsBefore(stepMs: number, steps: number, budgetMs: number): Promise<number[]> {
  let clock = 0;
  const waited: number[] = [];
  let step = 0;
  const pace = turnPacer(async () => {
    waited.push(step);
    clock += 16;
  }, budgetMs, () => clock);
  for (step = 1; step <= steps; step++) {
    clock += stepMs;
    if (step < steps) await pace();
  }
  return waited;
}

describe("turnPacer", () => {
  it.each([
    ["fast steps share a turn up to the budget", 5, 10, 20, [4, 8]],
    ["a step of the whole budget has a turn of its own", 20, 3, 20, [1, 2]],
    ["a step longer than the budget too", 35, 3, 20, [1, 2]],
    ["a turn goes over its budget by one step at most", 11, 5, 20, [2, 4]],
  ])("%s", async (_name, stepMs, steps, budgetMs, expected) => {
    expect(await waitsBefore(stepMs, steps, budgetMs)).toEqual(expected);
  });
});
