import type { ReactNode } from "react";
import "./primitives.css";

// The frame of the onboarding and unlock screens: one column, or a side panel beside the main one.
export function CenteredFrame({ side, children }: { side?: ReactNode; children: ReactNode }) {
  return (
    <div className="centered-frame scroll-area">
      <div className="centered-frame-glow" aria-hidden />
      <div className={`centered-frame-inner ${side ? "with-side" : "single"}`}>
        {side ? <aside className="centered-frame-side glass-panel-soft animate-slide-up">{side}</aside> : null}
        <main className="centered-frame-main glass-panel-strong animate-scale-in">{children}</main>
      </div>
    </div>
  );
}
