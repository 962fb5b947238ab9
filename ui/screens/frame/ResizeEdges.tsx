import type { MouseEvent } from "react";
import { windowControls } from "../../store/shell";

// The window has no native frame: thin strips along its edges hand resizing to the shell.
const EDGES = ["n", "s", "e", "w", "ne", "nw", "se", "sw"] as const;

function startResize(edge: string) {
  return (event: MouseEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    void windowControls.startResizing(edge).catch(() => undefined);
  };
}

export function ResizeEdges() {
  return (
    <div className="resize-edges" aria-hidden>
      {EDGES.map((edge) => (
        <div key={edge} className={`resize-edge resize-${edge}`} onMouseDown={startResize(edge)} />
      ))}
    </div>
  );
}
