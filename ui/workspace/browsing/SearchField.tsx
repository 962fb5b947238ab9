import { useEffect, useRef } from "react";
import { Search } from "lucide-react";
import { nextTask } from "../../store/nextTask";
import { markSearchStarted } from "./markResultsCommitted";

const SEARCH_PLACEHOLDER = "Search links... (Ctrl/Cmd + K)";

// The input keeps its own text, so React draws nothing for a typed key. A search that fits in
// the key's frame runs at once, and the key and its results are drawn together; a longer one
// (before the search text is built, or one that tests many records) runs after the frame that
// shows the key, and keys typed within that frame make one search.
export function SearchField({
  query,
  onQuery,
  searchesAtOnce = () => false,
}: {
  query: string;
  onQuery: (query: string) => void;
  searchesAtOnce?: (query: string) => boolean;
}) {
  const field = useRef<HTMLInputElement>(null);
  const pending = useRef<string | null>(null);

  // A query set elsewhere (a reset, a cleared search) shows unless a typed one is on its way.
  useEffect(() => {
    const input = field.current;
    if (input && pending.current === null && input.value !== query) input.value = query;
  }, [query]);

  function search(text: string) {
    markSearchStarted();
    onQuery(text);
  }

  function type(text: string) {
    const scheduled = pending.current !== null;
    // A key never overtakes a search still waiting for its frame: that one takes its text.
    if (!scheduled && searchesAtOnce(text)) return search(text);
    pending.current = text;
    if (scheduled) return;
    void nextTask().then(() => {
      const typed = pending.current;
      pending.current = null;
      if (typed !== null) search(typed);
    });
  }

  return (
    <label className="toolbar-search control glass-inset has-icon">
      <span className="control-icon">
        <Search size={17} />
      </span>
      <input
        ref={field}
        className="control-input"
        type="text"
        placeholder={SEARCH_PLACEHOLDER}
        defaultValue={query}
        onChange={(event) => type(event.target.value)}
        spellCheck={false}
      />
    </label>
  );
}
