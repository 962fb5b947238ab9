import { useRef, type ChangeEvent, type ReactNode } from "react";
import { AlertTriangle, CheckCircle2, Upload } from "lucide-react";

export interface FileDropState {
  name?: string;
  error?: string;
  // What the chosen file holds, once it has been read and checked.
  summary?: ReactNode;
}

interface FileDropProps {
  state: FileDropState;
  accept: string;
  // Shown for a chosen file not yet read or checked.
  chosenIcon: ReactNode;
  idleHint: string;
  disabled: boolean;
  testId: string;
  summaryTestId?: string;
  onFile: (file: File) => void;
}

// The "Select File" area of the import dialogs: a button over a hidden file input, showing the
// chosen file's name and then its summary or what is wrong with it. The same file may be chosen
// again after a failure: the input forgets each choice once handed on.
export function FileDrop({ state, accept, chosenIcon, idleHint, disabled, testId, summaryTestId, onFile }: FileDropProps) {
  const chooser = useRef<HTMLInputElement>(null);
  const { name, error, summary } = state;

  function chosen(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (file) onFile(file);
  }

  const areaState = error ? "has-error" : summary ? "has-file" : "";
  const icon = error ? <AlertTriangle size={22} /> : summary ? <CheckCircle2 size={22} /> : name ? chosenIcon : <Upload size={22} />;
  return (
    <section className="portability-group">
      <h3 className="portability-heading">Select File</h3>
      <input
        ref={chooser}
        type="file"
        accept={accept}
        className="visually-hidden"
        tabIndex={-1}
        aria-hidden
        data-testid={testId}
        onChange={chosen}
      />
      <button type="button" className={`file-drop ${areaState}`} onClick={() => chooser.current?.click()} disabled={disabled}>
        <span className="file-drop-icon">{icon}</span>
        <span className="file-drop-title">{name ?? "Click to select a file"}</span>
        {error ? (
          <span className="file-drop-error" role="alert">
            {error}
          </span>
        ) : summary ? (
          <span className="file-drop-summary" data-testid={summaryTestId}>
            {summary}
          </span>
        ) : null}
        <span className="file-drop-hint">{name || error ? "Click to change file" : idleHint}</span>
      </button>
    </section>
  );
}
