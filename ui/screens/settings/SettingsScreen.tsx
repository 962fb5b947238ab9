import { useEffect, useState, type ReactNode } from "react";
import { ArrowLeft, BookOpen, Database, Keyboard, Palette, ShieldCheck, User } from "lucide-react";
import { useApp } from "../../store/AppProvider";
import { getVersion } from "../../store/shell";
import { Button } from "../../primitives/Button";
import { SECTIONS, type SectionId } from "./sections";
import { ProfileSection } from "./ProfileSection";
import { SecuritySection } from "../../protection/SecuritySection";
import { AppearanceSection } from "./AppearanceSection";
import { ShortcutsSection } from "./ShortcutsSection";
import { ResourcesSection } from "./ResourcesSection";
import { DataSection } from "../../portability/DataSection";
import "./settings.css";

const ICONS: Record<SectionId, (size: number) => ReactNode> = {
  profile: (size) => <User size={size} />,
  security: (size) => <ShieldCheck size={size} />,
  appearance: (size) => <Palette size={size} />,
  data: (size) => <Database size={size} />,
  shortcuts: (size) => <Keyboard size={size} />,
  resources: (size) => <BookOpen size={size} />,
};

function SectionContent({ id }: { id: SectionId }) {
  switch (id) {
    case "profile":
      return <ProfileSection />;
    case "security":
      return <SecuritySection />;
    case "appearance":
      return <AppearanceSection />;
    case "data":
      return <DataSection />;
    case "shortcuts":
      return <ShortcutsSection />;
    case "resources":
      return <ResourcesSection />;
  }
}

export function SettingsScreen() {
  const { setCurrentScreen } = useApp();
  const [active, setActive] = useState<SectionId>("profile");
  const [version, setVersion] = useState("");
  const section = SECTIONS.find((s) => s.id === active)!;
  const goHome = () => setCurrentScreen("home");

  useEffect(() => {
    let alive = true;
    getVersion()
      .then((v) => alive && typeof v === "string" && setVersion(v))
      .catch(() => undefined);
    return () => {
      alive = false;
    };
  }, []);

  return (
    <div className="screen settings-screen">
      <nav className="settings-nav scroll-area" aria-label="Settings sections">
        <div className="settings-nav-card glass-panel-soft">
          <span className="page-kicker">Workspace</span>
          <button type="button" className="settings-back" onClick={goHome}>
            <span className="settings-back-icon">
              <ArrowLeft size={18} />
            </span>
            <span className="settings-back-text">
              <span className="settings-back-title">Settings</span>
              <span className="settings-back-sub">Back to home</span>
            </span>
          </button>
        </div>
        <div className="settings-nav-heading">
          <span className="page-kicker">Sections</span>
          <span className="settings-nav-count">{SECTIONS.length} sections</span>
        </div>
        <div className="settings-nav-list">
          {SECTIONS.map((item) => {
            const isActive = item.id === active;
            return (
              <button
                key={item.id}
                type="button"
                className={`settings-nav-item ${isActive ? "is-active glass-panel" : ""}`}
                aria-pressed={isActive}
                aria-current={isActive ? "page" : undefined}
                onClick={() => setActive(item.id)}
              >
                <span className="settings-nav-icon">{ICONS[item.id](17)}</span>
                <span className="settings-nav-label">{item.label}</span>
              </button>
            );
          })}
        </div>
        <div className="settings-version">Tessera{version ? ` v${version}` : ""}</div>
      </nav>
      <div className="settings-main">
        <div className="settings-header glass-panel-soft">
          <span className="settings-header-icon tile-primary">{ICONS[active](20)}</span>
          <div className="settings-header-text">
            <span className="page-kicker">Settings · {section.description}</span>
            <h1 className="settings-header-title title-display">{section.label}</h1>
          </div>
          <Button variant="outline" icon={<ArrowLeft />} onClick={goHome}>
            Home
          </Button>
        </div>
        <div className="settings-panel glass-panel-strong">
          <div className="settings-panel-head">
            <span className="settings-panel-icon">{ICONS[active](18)}</span>
            <div>
              <h2 className="settings-panel-title">{section.label}</h2>
              <p className="settings-panel-description">{section.description}</p>
            </div>
          </div>
          <div className="settings-panel-body scroll-area animate-fade-in" key={active}>
            <SectionContent id={active} />
          </div>
        </div>
      </div>
    </div>
  );
}
