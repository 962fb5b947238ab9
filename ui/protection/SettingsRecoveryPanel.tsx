import { Clock, Eye } from "lucide-react";
import type { SecretsData } from "../store/types";
import { Button } from "../primitives/Button";
import { cluesOf, formatClueDate, formatShortCountdown } from "./recoveryClues";
import { RECOVERY_SECONDS, useCountdown } from "./useCountdown";
import { Clue, RecoveryPanelFrame } from "./RecoveryPanelFrame";

// Category Lock Recovery: the countdown starts only on "Reveal Password Hints".
export function SettingsRecoveryPanel({ secrets, onClose }: { secrets: SecretsData; onClose: () => void }) {
  const countdown = useCountdown();
  const clues = cluesOf(secrets);

  return (
    <RecoveryPanelFrame
      title="Category Lock Recovery"
      text="You have password-protected categories but forgot the password. Reveal your password hints below."
      className="glass-inset animate-slide-down"
      closeLabel="Close"
      onClose={onClose}
    >
      {countdown.remaining === null ? (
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
            Hints will appear in <strong>{formatShortCountdown(countdown.remaining ?? RECOVERY_SECONDS)}</strong>...
          </span>
        </p>
      ) : null}
      {countdown.revealed ? (
        <div className="clue-box animate-fade-in">
          <h4 className="clue-box-title">Your Password Clues</h4>
          {clues.hint !== null ? (
            <Clue look="line" label="Hint" wrap>
              {clues.hint}
            </Clue>
          ) : null}
          {clues.length !== null ? (
            <Clue look="line" label="Password length">
              {clues.length} characters
            </Clue>
          ) : null}
          {clues.createdAt !== null ? (
            <Clue look="line" label="Password created">
              {formatClueDate(clues.createdAt)}
            </Clue>
          ) : null}
          {clues.hint === null && clues.length === null ? <p className="clue-missing">No hints were saved for this password.</p> : null}
        </div>
      ) : null}
    </RecoveryPanelFrame>
  );
}
