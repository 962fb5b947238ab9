import { Component, type ErrorInfo, type ReactNode } from "react";
import { AlertTriangle, RefreshCw, RotateCcw } from "lucide-react";
import { Button } from "../../primitives/Button";
import "./frame.css";

interface State {
  error: Error | null;
  generation: number;
}

// Around the whole frame: a render error replaces everything with the crash page;
// "Try again" builds the frame afresh (a new container that reads the documents again).
export class CrashBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: null, generation: 0 };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error("[ErrorBoundary] Uncaught render error:", error, info.componentStack);
  }

  render() {
    const { error, generation } = this.state;
    if (!error) return <div key={generation} className="crash-boundary-content">{this.props.children}</div>;
    return (
      <div className="status-page crash-page">
        <div className="status-card glass-panel-strong animate-scale-in">
          <div className="status-icon tile-danger">
            <AlertTriangle size={30} />
          </div>
          <h1 className="status-title title-display">Something went wrong</h1>
          <p className="status-text">
            Tessera encountered an unexpected error. Your data is safe — try reloading the app to continue.
          </p>
          <details className="crash-details">
            <summary>Show error details</summary>
            <pre>
              {error.message}
              {"\n\n"}
              {error.stack}
            </pre>
          </details>
          <div className="crash-actions">
            <Button variant="secondary" icon={<RotateCcw />} onClick={() => this.setState({ error: null, generation: generation + 1 })}>
              Try again
            </Button>
            <Button variant="primary" icon={<RefreshCw />} onClick={() => window.location.reload()}>
              Reload App
            </Button>
          </div>
        </div>
      </div>
    );
  }
}
