export function SectionHeader({ kicker, title, text }: { kicker: string; title: string; text: string }) {
  return (
    <header className="settings-section-header glass-panel-soft">
      <span className="page-kicker">{kicker}</span>
      <h2 className="settings-section-header-title title-display">{title}</h2>
      <p className="settings-section-header-text">{text}</p>
    </header>
  );
}
