// The automatic check: started once per page load as soon as the session is ready, and its
// answer dropped when anything it depended on changed while it ran.
import type { UpdateOffer } from "../../store/updater";

export interface CheckConditions {
  documentsLoaded: boolean;
  onboardingCompleted: boolean;
  appUnlocked: boolean;
  screen: string;
}

export function conditionsHold(c: CheckConditions): boolean {
  return c.documentsLoaded && c.onboardingCompleted && c.appUnlocked && (c.screen === "home" || c.screen === "settings");
}

function keyOf(c: CheckConditions): string {
  return JSON.stringify([c.documentsLoaded, c.onboardingCompleted, c.appUnlocked, c.screen]);
}

export class AutomaticUpdateCheck {
  private started = false;
  private waiting = false;
  private dropped = false;
  private startKey = "";

  constructor(
    private readonly check: () => Promise<UpdateOffer | null>,
    private readonly onOffer: (offer: UpdateOffer) => void,
  ) {}

  get hasStarted(): boolean {
    return this.started;
  }

  // Called with the current values whenever any of them may have changed.
  observe(conditions: CheckConditions): void {
    const key = keyOf(conditions);
    if (this.waiting) {
      if (key !== this.startKey) this.dropped = true;
      return;
    }
    if (this.started || !conditionsHold(conditions)) return;
    this.started = true;
    this.waiting = true;
    this.startKey = key;
    this.check().then(
      (offer) => {
        this.waiting = false;
        if (offer && !this.dropped) this.onOffer(offer);
      },
      () => {
        this.waiting = false;
      },
    );
  }
}
