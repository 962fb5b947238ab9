// A User Timing mark as each new list of results is committed: what the scale benchmark reads
// as a search's end. Only the latest is kept, so typing does not pile marks up.
const NAME = "results-committed";

export function markResultsCommitted(): void {
  performance.clearMarks(NAME);
  performance.mark(NAME);
}
