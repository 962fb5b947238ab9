import type { ReactNode } from "react";

// One panel of the Security section: an icon tile and a row of content, with whatever opens below it.
export function SecurityBlock({ icon, tile, row, children }: { icon: ReactNode; tile: string; row: ReactNode; children?: ReactNode }) {
  return (
    <div className="security-block glass-panel">
      <div className="security-block-row">
        <span className={`security-block-icon ${tile}`}>{icon}</span>
        {row}
      </div>
      {children}
    </div>
  );
}
