import { useEffect, useRef } from "react";
import { Search } from "lucide-react";
import { nextTask } from "../../store/nextTask";

const SEARCH_PLACEHOLDER = "Search links... (Ctrl/Cmd + K)";

// The input keeps its own text, so React draws nothing for a typed key; the search runs on the
// text after the frame that shows it, and keys typed within one frame make one search.
export function SearchField({ query, onQuery }: { query: string; onQuery: (query: string) => void }) {
  const field = useRef<HTMLInputElement>(null);
  const pending = useRef<string | null>(null);

  // A query set elsewhere (a reset, a cleared search) shows unless a typed one is on its way.
  useEffect(() => {
    const input = field.current;
    if (input && pending.current === null && input.value !== query) input.value = query;
  }, [query]);

  function type(text: string) {
    const scheduled = pending.current !== null;
    pending.current = text;
    if (scheduled) return;
    void nextTask().then(() => {
      const typed = pending.current;
      pending.current = null;
      if (typed !== null) onQuery(typed);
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
