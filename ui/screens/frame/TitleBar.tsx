import { useEffect, useState, type MouseEvent } from "react";
import { Copy, Minus, Square, X } from "lucide-react";
import { windowControls } from "../../store/shell";
import { closeWindow } from "./closeWindow";
import { Logo } from "./Logo";
import "./frame.css";

const ignore = () => undefined;

// Presses in the bar (outside its no-drag blocks) hand the window move to the shell.
function startDrag(event: MouseEvent<HTMLElement>) {
  if (event.button !== 0) return;
  if ((event.target as HTMLElement).closest(".no-drag")) return;
  if (event.detail > 1) return;
  void windowControls.startDragging().catch(ignore);
}

function toggleMaximizeOnDoubleClick(event: MouseEvent<HTMLElement>) {
  if ((event.target as HTMLElement).closest(".no-drag")) return;
  void windowControls.toggleMaximize().catch(ignore);
}

export function TitleBar() {
  const [maximized, setMaximized] = useState(false);

  useEffect(() => {
    let alive = true;
    const read = () =>
      windowControls
        .isMaximized()
        .then((value) => alive && setMaximized(Boolean(value)))
        .catch(ignore);
    void read();
    window.addEventListener("resize", read);
    return () => {
      alive = false;
      window.removeEventListener("resize", read);
    };
  }, []);

  const act = (operation: () => Promise<unknown>) => (event: MouseEvent) => {
    event.stopPropagation();
    void operation().catch(ignore);
  };

  return (
    <div className="titlebar-region drag-region" data-drag-region onMouseDown={startDrag} onDoubleClick={toggleMaximizeOnDoubleClick}>
      <header className="titlebar glass-panel-soft">
        <div className="titlebar-brand no-drag">
          <Logo size={34} />
          <div className="titlebar-brand-text">
            <span className="titlebar-name">Tessera</span>
            <span className="titlebar-maker">Created by Ombrel</span>
          </div>
        </div>
        <div className="titlebar-buttons no-drag" onMouseDown={(event) => event.stopPropagation()}>
          <button type="button" className="titlebar-button" aria-label="Minimize" title="Minimize" onClick={act(windowControls.minimize)}>
            <Minus size={17} />
          </button>
          <button
            type="button"
            className="titlebar-button"
            aria-label={maximized ? "Restore" : "Maximize"}
            title={maximized ? "Restore" : "Maximize"}
            onClick={act(windowControls.toggleMaximize)}
          >
            {maximized ? <Copy size={14} /> : <Square size={14} />}
          </button>
          <button type="button" className="titlebar-button is-close" aria-label="Close" title="Close" onClick={act(closeWindow)}>
            <X size={18} />
          </button>
        </div>
      </header>
    </div>
  );
}
