// What the two password-recovery panels share: the warning head, the clue entries and the
// closing button. Their wording and the countdown's course are each panel's own.
import type { ReactNode } from "react";
import { ShieldAlert } from "lucide-react";
import { Button } from "../primitives/Button";

interface RecoveryPanelFrameProps {
  title: string;
  text: string;
  className: string;
  closeLabel: string;
  onClose: () => void;
  children: ReactNode;
}

export function RecoveryPanelFrame({ title, text, className, closeLabel, onClose, children }: RecoveryPanelFrameProps) {
  return (
    <section className={`recovery-panel ${className}`} aria-label={title}>
      <div className="recovery-head">
        <span className="recovery-icon tile-warning">
          <ShieldAlert size={20} />
        </span>
        <div>
          <h3 className="recovery-title">{title}</h3>
          <p className="recovery-text">{text}</p>
        </div>
      </div>
      {children}
      <div className="recovery-actions">
        <Button variant="ghost" size="sm" onClick={onClose}>
          {closeLabel}
        </Button>
      </div>
    </section>
  );
}

// One clue: a line of the settings box or a card of the unlock screen.
export function Clue({ look, label, wrap, children }: { look: "line" | "card"; label: string; wrap?: boolean; children: ReactNode }) {
  return (
    <div className={look === "line" ? "clue-line" : "clue-card"}>
      <span className="clue-label">{label}</span>
      <span className={`clue-value ${wrap ? "clue-break" : ""}`}>{children}</span>
    </div>
  );
}
