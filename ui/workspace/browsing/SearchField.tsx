import { useEffect, useRef, useState } from "react";
import { Search } from "lucide-react";
import { nextTask } from "../../store/nextTask";

const SEARCH_PLACEHOLDER = "Search links... (Ctrl/Cmd + K)";

// The typed text is drawn at once and the search runs on it after that frame, so a key's
// character never waits for the results; keys typed within one frame make one search.
export function SearchField({ query, onQuery }: { query: string; onQuery: (query: string) => void }) {
  const [draft, setDraft] = useState(query);
  const pending = useRef<string | null>(null);

  // A query set elsewhere (a reset, a cleared search) shows unless a typed one is on its way.
  useEffect(() => {
    if (pending.current === null) setDraft(query);
  }, [query]);

  function type(text: string) {
    setDraft(text);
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
        className="control-input"
        type="text"
        placeholder={SEARCH_PLACEHOLDER}
        value={draft}
        onChange={(event) => type(event.target.value)}
        spellCheck={false}
      />
    </label>
  );
}
