import { useRef, useState, type ChangeEvent } from "react";
import { AlertTriangle, Bookmark, CheckCircle2, Upload } from "lucide-react";
import { useAppStore } from "../store/AppProvider";
import { nowTimestamp } from "../store/timestamp";
import { Modal } from "../primitives/Modal";
import { Button } from "../primitives/Button";
import { toast } from "../primitives/toasts";
import { parseBookmarkFile, type ParsedBookmark } from "./bookmarkFile";
import { bookmarkCountsText, planBookmarkImport, type BookmarkCounts, type BookmarkImportPlan } from "./bookmarkImportPlan";
import type { AppData } from "../store/types";
import { runBookmarkImport } from "./bookmarkImport";
import "./portability.css";

interface ChosenFile {
  name: string;
  bookmarks?: ParsedBookmark[];
  // The preview's plan, with the workspace document it was worked out against.
  plan?: { data: AppData; value: BookmarkImportPlan };
  counts?: BookmarkCounts;
  error?: string;
}

const newId = () => crypto.randomUUID();

export function BookmarkImportModal({ open, onClose }: { open: boolean; onClose: () => void }) {
  const store = useAppStore();
  const chooser = useRef<HTMLInputElement>(null);
  // Only the latest choice may set the file state when several reads overlap.
  const readTicket = useRef(0);
  const [chosen, setChosen] = useState<ChosenFile>();
  const [importing, setImporting] = useState(false);
  const [progress, setProgress] = useState(0);

  function close() {
    if (importing) return;
    readTicket.current++;
    setChosen(undefined);
    setProgress(0);
    onClose();
  }

  async function chooseFile(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (!file) return;
    const ticket = ++readTicket.current;
    setChosen({ name: file.name });
    let text: string;
    try {
      text = await file.text();
    } catch {
      if (ticket === readTicket.current) setChosen({ name: file.name, error: "Failed to read the file. Please try again." });
      return;
    }
    if (ticket !== readTicket.current) return;
    const parsed = parseBookmarkFile(text);
    if (!parsed.ok) return setChosen({ name: file.name, error: parsed.error });
    const data = store.getState().data;
    const plan = planBookmarkImport(data, parsed.bookmarks, nowTimestamp(), newId);
    setChosen({ name: file.name, bookmarks: parsed.bookmarks, plan: { data, value: plan }, counts: plan.counts });
  }

  async function startImport() {
    const bookmarks = chosen?.bookmarks;
    if (!chosen || !bookmarks || importing) return;
    setImporting(true);
    setProgress(0);
    try {
      // The preview's plan holds while the workspace is the one it was worked out against (every
      // change replaces the document); otherwise it is worked out again.
      const data = store.getState().data;
      const plan = chosen.plan?.data === data ? chosen.plan.value : planBookmarkImport(data, bookmarks, nowTimestamp(), newId);
      await runBookmarkImport(store, plan, (done, total) => setProgress(Math.round((done / total) * 100)));
      toast.success(`Imported ${bookmarkCountsText(plan.counts)}`);
      setImporting(false);
      readTicket.current++;
      setChosen(undefined);
      setProgress(0);
      onClose();
    } catch (error) {
      console.error("[BookmarkImportModal] Import failed:", error);
      toast.error("Failed to import bookmarks. Please try again.");
      setImporting(false);
    }
  }

  const counts = chosen?.counts;
  const areaState = chosen?.error ? "has-error" : counts ? "has-file" : "";

  return (
    <Modal open={open} onClose={close} title="Import Browser Bookmarks" size="md">
      <div className="portability-dialog">
        <p className="notice notice-muted notice-text">
          Folders become categories and bookmarks become links. Addresses you have already saved and addresses Tessera cannot
          open are skipped.
        </p>
        <section className="portability-group">
          <h3 className="portability-heading">Select File</h3>
          <input
            ref={chooser}
            type="file"
            accept=".html,.htm,text/html"
            className="visually-hidden"
            tabIndex={-1}
            aria-hidden
            data-testid="bookmark-file-input"
            onChange={(event) => void chooseFile(event)}
          />
          <button type="button" className={`file-drop ${areaState}`} onClick={() => chooser.current?.click()} disabled={importing}>
            <span className="file-drop-icon">
              {chosen?.error ? <AlertTriangle size={22} /> : counts ? <CheckCircle2 size={22} /> : chosen ? <Bookmark size={22} /> : <Upload size={22} />}
            </span>
            <span className="file-drop-title">{chosen?.name ?? "Click to select a file"}</span>
            {chosen?.error ? (
              <span className="file-drop-error" role="alert">
                {chosen.error}
              </span>
            ) : counts ? (
              <span className="file-drop-summary" data-testid="bookmark-summary">
                {bookmarkCountsText(counts)}
              </span>
            ) : null}
            <span className="file-drop-hint">{chosen ? "Click to change file" : "Bookmark files exported by a browser (.html)"}</span>
          </button>
        </section>

        {importing ? (
          <div className="import-progress">
            <progress max={100} value={progress} aria-label="Import progress" />
            <span>{progress}%</span>
          </div>
        ) : null}

        <div className="dialog-actions">
          <Button variant="secondary" onClick={close} disabled={importing}>
            Cancel
          </Button>
          <Button icon={<Bookmark />} busy={importing} disabled={!counts || counts.links === 0} onClick={() => void startImport()}>
            Import Bookmarks
          </Button>
        </div>
      </div>
    </Modal>
  );
}
