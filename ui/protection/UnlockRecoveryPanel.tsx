import { Clock, ShieldAlert } from "lucide-react";
import { useEffect } from "react";
import type { SecretsData } from "../store/types";
import { Button } from "../primitives/Button";
import { cluesOf, formatClockCountdown, formatClueDate } from "./recoveryClues";
import { RECOVERY_SECONDS, useCountdown } from "./useCountdown";

// Opens counting: the clues appear 60 seconds after "Forgot password?".
export function UnlockRecoveryPanel({ secrets, onClose }: { secrets: SecretsData; onClose: () => void }) {
  const countdown = useCountdown();
  const { start } = countdown;
  useEffect(() => start(), [start]);
  const clues = cluesOf(secrets);
  const remaining = countdown.remaining ?? RECOVERY_SECONDS;

  return (
    <section className="recovery-panel glass-panel-soft animate-slide-up" aria-label="Password Recovery">
      <div className="recovery-head">
        <span className="recovery-icon tile-warning">
          <ShieldAlert size={20} />
        </span>
        <div>
          <h3 className="recovery-title">Password Recovery</h3>
          <p className="recovery-text">
            {countdown.revealed
              ? "Here are your password clues to help you remember."
              : "Your password hints will be revealed after a security countdown."}
          </p>
        </div>
      </div>
      {countdown.revealed ? (
        <div className="recovery-clues animate-fade-in">
          {clues.hint !== null ? (
            <div className="clue-card">
              <span className="clue-label">Hint</span>
              <span className="clue-value clue-break">{clues.hint}</span>
            </div>
          ) : (
            <div className="clue-card">
              <span className="clue-value clue-missing">No hint was set for this password.</span>
            </div>
          )}
          {clues.length !== null ? (
            <div className="clue-card">
              <span className="clue-label">Password Length</span>
              <span className="clue-value">{clues.length} characters</span>
            </div>
          ) : null}
          {clues.createdAt !== null ? (
            <div className="clue-card">
              <span className="clue-label">Password Set On</span>
              <span className="clue-value">{formatClueDate(clues.createdAt)}</span>
            </div>
          ) : null}
          {clues.hint === null && clues.length === null ? (
            <p className="recovery-note-danger">
              No recovery information is available. If you can't remember your password, you may need to reset the app from
              Settings.
            </p>
          ) : null}
        </div>
      ) : (
        <div className="recovery-countdown">
          <div className="countdown-badge" role="timer" aria-live="off">
            {formatClockCountdown(remaining)}
          </div>
          <p className="countdown-caption">
            <Clock size={14} /> Hints will be revealed when timer ends
          </p>
        </div>
      )}
      <div className="recovery-actions">
        <Button variant="ghost" size="sm" onClick={onClose}>
          Go back
        </Button>
      </div>
    </section>
  );
}
