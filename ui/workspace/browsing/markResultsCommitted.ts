// User Timing marks as a search starts and as each new list of results is committed: what the
// scale benchmark reads as a search's work. Only the latest of each is kept, so typing does not
// pile marks up.
const STARTED = "search-started";
const COMMITTED = "results-committed";

function markLatest(name: string): void {
  performance.clearMarks(name);
  performance.mark(name);
}

export const markSearchStarted = () => markLatest(STARTED);
export const markResultsCommitted = () => markLatest(COMMITTED);
