import { useCallback, useEffect, useState } from "react";

export const RECOVERY_SECONDS = 60;

// Counts down from 60 once a second; at zero it stops and the clues are revealed.
export function useCountdown() {
  const [remaining, setRemaining] = useState<number | null>(null);

  useEffect(() => {
    if (remaining === null || remaining === 0) return;
    const timer = window.setTimeout(() => setRemaining((value) => (value === null ? null : value - 1)), 1000);
    return () => window.clearTimeout(timer);
  }, [remaining]);

  const start = useCallback(() => setRemaining(RECOVERY_SECONDS), []);
  const stop = useCallback(() => setRemaining(null), []);
  return { remaining, counting: remaining !== null && remaining > 0, revealed: remaining === 0, start, stop };
}
