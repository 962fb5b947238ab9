import { Clock } from "lucide-react";
import { useEffect } from "react";
import type { SecretsData } from "../store/types";
import { cluesOf, formatClockCountdown, formatClueDate } from "./recoveryClues";
import { RECOVERY_SECONDS, useCountdown } from "./useCountdown";
import { Clue, RecoveryPanelFrame } from "./RecoveryPanelFrame";

// Opens counting: the clues appear 60 seconds after "Forgot password?".
export function UnlockRecoveryPanel({ secrets, onClose }: { secrets: SecretsData; onClose: () => void }) {
  const countdown = useCountdown();
  const { start } = countdown;
  useEffect(() => start(), [start]);
  const clues = cluesOf(secrets);

  return (
    <RecoveryPanelFrame
      title="Password Recovery"
      text={
        countdown.revealed
          ? "Here are your password clues to help you remember."
          : "Your password hints will be revealed after a security countdown."
      }
      className="glass-panel-soft animate-slide-up"
      closeLabel="Go back"
      onClose={onClose}
    >
      {countdown.revealed ? (
        <div className="recovery-clues animate-fade-in">
          {clues.hint !== null ? (
            <Clue look="card" label="Hint" wrap>
              {clues.hint}
            </Clue>
          ) : (
            <div className="clue-card">
              <span className="clue-value clue-missing">No hint was set for this password.</span>
            </div>
          )}
          {clues.length !== null ? (
            <Clue look="card" label="Password Length">
              {clues.length} characters
            </Clue>
          ) : null}
          {clues.createdAt !== null ? (
            <Clue look="card" label="Password Set On">
              {formatClueDate(clues.createdAt)}
            </Clue>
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
            {formatClockCountdown(countdown.remaining ?? RECOVERY_SECONDS)}
          </div>
          <p className="countdown-caption">
            <Clock size={14} /> Hints will be revealed when timer ends
          </p>
        </div>
      )}
    </RecoveryPanelFrame>
  );
}
