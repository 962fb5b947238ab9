import { Clock, Eye, ShieldAlert } from "lucide-react";
import type { SecretsData } from "../store/types";
import { Button } from "../primitives/Button";
import { cluesOf, formatClueDate, formatShortCountdown } from "./recoveryClues";
import { useCountdown } from "./useCountdown";

// Category Lock Recovery: the countdown starts only on "Reveal Password Hints".
export function SettingsRecoveryPanel({ secrets, onClose }: { secrets: SecretsData; onClose: () => void }) {
  const countdown = useCountdown();
  const clues = cluesOf(secrets);
  const idle = countdown.remaining === null;

  return (
    <section className="recovery-panel glass-inset animate-slide-down" aria-label="Category Lock Recovery">
      <div className="recovery-head">
        <span className="recovery-icon tile-warning">
          <ShieldAlert size={20} />
        </span>
        <div>
          <h3 className="recovery-title">Category Lock Recovery</h3>
          <p className="recovery-text">
            You have password-protected categories but forgot the password. Reveal your password hints below.
          </p>
        </div>
      </div>
      {idle ? (
        <div>
          <Button variant="outline" size="sm" icon={<Eye />} onClick={countdown.start}>
            Reveal Password Hints
          </Button>
        </div>
      ) : null}
      {countdown.counting ? (
        <p className="recovery-waiting">
          <Clock size={15} />
          <span>
            Hints will appear in <strong>{formatShortCountdown(countdown.remaining ?? 60)}</strong>...
          </span>
        </p>
      ) : null}
      {countdown.revealed ? (
        <div className="clue-box animate-fade-in">
          <h4 className="clue-box-title">Your Password Clues</h4>
          {clues.hint !== null ? (
            <div className="clue-line">
              <span className="clue-label">Hint</span>
              <span className="clue-value clue-break">{clues.hint}</span>
            </div>
          ) : null}
          {clues.length !== null ? (
            <div className="clue-line">
              <span className="clue-label">Password length</span>
              <span className="clue-value">{clues.length} characters</span>
            </div>
          ) : null}
          {clues.createdAt !== null ? (
            <div className="clue-line">
              <span className="clue-label">Password created</span>
              <span className="clue-value">{formatClueDate(clues.createdAt)}</span>
            </div>
          ) : null}
          {clues.hint === null && clues.length === null ? <p className="clue-missing">No hints were saved for this password.</p> : null}
        </div>
      ) : null}
      <div className="recovery-actions">
        <Button variant="ghost" size="sm" onClick={onClose}>
          Close
        </Button>
      </div>
    </section>
  );
}
