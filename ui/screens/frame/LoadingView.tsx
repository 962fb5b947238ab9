import { Loader2 } from "lucide-react";

export function LoadingView() {
  return (
    <div className="status-page animate-fade-in">
      <div className="loading-tile">
        <Loader2 size={34} className="animate-spin" aria-hidden />
      </div>
      <p className="loading-text">Loading Tessera...</p>
    </div>
  );
}
