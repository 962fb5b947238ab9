import { RotateCw } from "lucide-react";
import { Button } from "../../primitives/Button";

export function LoadFailurePage({ message, onRetry }: { message: string; onRetry: () => void }) {
  return (
    <div className="status-page animate-fade-in">
      <div className="status-card glass-panel-strong">
        <div className="status-icon tile-danger" aria-hidden>
          ⚠
        </div>
        <h1 className="status-title title-display">Failed to load data</h1>
        <p className="status-text">Tessera could not read its data files. This may happen if the files are corrupted.</p>
        <div className="status-error">{message}</div>
        <Button variant="primary" size="lg" icon={<RotateCw />} onClick={onRetry}>
          Retry
        </Button>
      </div>
    </div>
  );
}
