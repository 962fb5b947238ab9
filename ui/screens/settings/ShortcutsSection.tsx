import { ClipboardPlus, LayoutGrid, Link2, List, Search, Settings, X, type LucideIcon } from "lucide-react";
import { useEffect, useState } from "react";
import { isGlobalShortcutRegistered, QUICK_ADD_COMMAND } from "../../store/shell";
import { SectionHeader } from "./SectionHeader";
import "../shortcuts/shortcuts.css";

interface ShortcutInfo {
  title: string;
  keys: string[];
  description: string;
  icon: LucideIcon;
}

const SHORTCUTS: ShortcutInfo[] = [
  {
    title: "Global Quick Add",
    keys: ["Ctrl", "Cmd", "Shift", "L"],
    description:
      "When Tessera is already running, brings it to the front from another app, browser, or folder and opens Add Link. A valid clipboard URL is prefilled automatically.",
    icon: Link2,
  },
  {
    title: "Add Link",
    keys: ["Ctrl", "Cmd", "N"],
    description: "Opens the add-link modal. If your clipboard currently contains a valid URL, the link field is prefilled automatically.",
    icon: ClipboardPlus,
  },
  { title: "Focus Search", keys: ["Ctrl", "Cmd", "K"], description: "Jumps straight to search and returns to the home screen when needed.", icon: Search },
  { title: "Open Settings", keys: ["Ctrl", "Cmd", ","], description: "Opens the settings workspace from anywhere inside the app.", icon: Settings },
  { title: "Grid View", keys: ["Ctrl", "Cmd", "1"], description: "Switches the main workspace to the card grid view.", icon: LayoutGrid },
  { title: "List View", keys: ["Ctrl", "Cmd", "2"], description: "Switches the main workspace to the compact list view.", icon: List },
  { title: "Close Dialogs", keys: ["Esc"], description: "Closes open dialogs, dropdowns, and floating menus throughout the app.", icon: X },
];

type GlobalKeyState = "asking" | "held" | "missing";

// The hint below is shown only once the host said it holds no global key: a way in through the
// desktop's own settings. The state is also on the section, so whoever looks can tell
// "not yet answered" from "answered".
function useGlobalKeyState() {
  const [state, setState] = useState<GlobalKeyState>("asking");
  useEffect(() => {
    let live = true;
    isGlobalShortcutRegistered().then(
      (registered) => live && setState(registered ? "held" : "missing"),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);
  return state;
}

export function ShortcutsSection() {
  const globalKeyState = useGlobalKeyState();
  return (
    <div className="shortcuts-section" data-global-key={globalKeyState}>
      <SectionHeader kicker="Shortcuts" title="Shortcuts & Help" text="Fast keyboard actions for Windows, Linux, and macOS" />
      <section className="shortcuts-note glass-panel-soft">
        <h3 className="shortcuts-note-title">Cross-platform behavior</h3>
        <p>
          Use <strong>Ctrl</strong> on Windows and Linux, or <strong>Cmd</strong> on macOS. The add-link shortcut is tuned for quick capture:
          it checks the clipboard first and drops a valid URL straight into the link field.
        </p>
        <p>
          The global shortcut works while Tessera is already running. If your OS or another app has already claimed the same key
          combination, the regular in-app shortcuts still continue to work.
        </p>
      </section>
      {globalKeyState === "missing" && (
        <p className="shortcuts-command-hint">
          Ctrl+Shift+L is not available on this desktop: bind the command <code>{QUICK_ADD_COMMAND}</code> to a key in your
          system's keyboard settings.
        </p>
      )}
      <div className="shortcut-cards">
        {SHORTCUTS.map(({ title, keys, description, icon: Icon }) => (
          <article key={title} className="shortcut-card glass-panel-soft">
            <span className="shortcut-icon">
              <Icon size={18} aria-hidden />
            </span>
            <div className="shortcut-text">
              <h4 className="shortcut-title">{title}</h4>
              <p className="shortcut-description">{description}</p>
              <div className="shortcut-keys">
                {keys.map((key) => (
                  <kbd key={key} className="keycap">
                    {key.toUpperCase()}
                  </kbd>
                ))}
              </div>
            </div>
          </article>
        ))}
      </div>
    </div>
  );
}
