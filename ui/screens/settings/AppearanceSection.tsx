import type { ReactNode } from "react";
import { LayoutGrid, List, Monitor, Moon, Square, SquareStack, Sun, Grid2x2 } from "lucide-react";
import { useApp, useAppStore } from "../../store/AppProvider";
import { useTheme } from "../../theme/ThemeProvider";
import { toast } from "../../primitives/toasts";
import { SectionHeader } from "./SectionHeader";

interface Tile {
  label: string;
  value: string;
  icon: ReactNode;
}

const THEME_TILES: Tile[] = [
  { label: "Dark", value: "dark", icon: <Moon size={18} /> },
  { label: "Light", value: "light", icon: <Sun size={18} /> },
  { label: "System", value: "system", icon: <Monitor size={18} /> },
];
const VIEW_TILES: Tile[] = [
  { label: "Grid", value: "grid", icon: <LayoutGrid size={18} /> },
  { label: "List", value: "list", icon: <List size={18} /> },
];
const SIZE_TILES: Tile[] = [
  { label: "Small", value: "sm", icon: <Grid2x2 size={18} /> },
  { label: "Medium", value: "md", icon: <SquareStack size={18} /> },
  { label: "Large", value: "lg", icon: <Square size={18} /> },
];

function OptionRow({ label, description, tiles, active, onPick }: {
  label: string;
  description: string;
  tiles: Tile[];
  active: string;
  onPick: (value: string) => void;
}) {
  return (
    <div className="option-row glass-panel" role="group" aria-label={label}>
      <div className="option-row-text">
        <span className="option-row-label">{label}</span>
        <span className="option-row-description">{description}</span>
      </div>
      <div className="option-tiles">
        {tiles.map((tile) => (
          <button
            key={tile.value}
            type="button"
            className={`option-tile ${tile.value === active ? "is-active" : ""}`}
            aria-pressed={tile.value === active}
            onClick={() => onPick(tile.value)}
          >
            {tile.icon}
            <span>{tile.label}</span>
          </button>
        ))}
      </div>
    </div>
  );
}

export function AppearanceSection() {
  const { data } = useApp();
  const store = useAppStore();
  const { theme, setTheme } = useTheme();

  const setSetting = (key: string, value: string) =>
    store.setData((current) => ({ ...current, settings: { ...current.settings, [key]: value } }));

  async function saveSetting(loading: string, apply: () => void, success: string, failure: string, rollback?: () => void) {
    const id = toast.loading(loading);
    apply();
    try {
      await store.save();
      toast.dismiss(id);
      toast.success(success);
    } catch {
      toast.dismiss(id);
      rollback?.();
      toast.error(failure);
    }
  }

  function pickTheme(value: string) {
    const remembered = theme;
    setTheme(value);
    void saveSetting("Saving theme...", () => setSetting("theme", value), "Theme updated", "Failed to save theme", () =>
      setTheme(remembered),
    );
  }

  function pickView(value: string) {
    const remembered = store.getState().data.settings.defaultView;
    store.setViewMode(value);
    void saveSetting("Saving view...", () => setSetting("defaultView", value), "Default view updated", "Failed to save view", () =>
      store.setViewMode(remembered),
    );
  }

  function pickCardSize(value: string) {
    void saveSetting("Saving card size...", () => setSetting("cardSize", value), "Card size updated", "Failed to save card size");
  }

  return (
    <div className="settings-section">
      <SectionHeader kicker="Appearance" title="Appearance" text="Theme, layout, and card display" />
      <div className="settings-stack stagger">
        <OptionRow label="Theme" description="Choose your preferred color scheme" tiles={THEME_TILES} active={theme} onPick={pickTheme} />
        <OptionRow
          label="Default View"
          description="How links are displayed when you open a category"
          tiles={VIEW_TILES}
          active={String(data.settings.defaultView)}
          onPick={pickView}
        />
        <OptionRow
          label="Card Size"
          description="Size of link cards in grid view"
          tiles={SIZE_TILES}
          active={String(data.settings.cardSize)}
          onPick={pickCardSize}
        />
      </div>
    </div>
  );
}
