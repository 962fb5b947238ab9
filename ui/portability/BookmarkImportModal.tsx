import { useRef, useState } from "react";
import { Bookmark } from "lucide-react";
import { useAppStore } from "../store/AppProvider";
import { nowTimestamp } from "../store/timestamp";
import { Modal } from "../primitives/Modal";
import { Button } from "../primitives/Button";
import { toast } from "../primitives/toasts";
import { parseBookmarkFile, type ParsedBookmark } from "./bookmarkFile";
import { bookmarkCountsText, planBookmarkImport, type BookmarkCounts, type BookmarkImportPlan } from "./bookmarkImportPlan";
import type { AppData } from "../store/types";
import { runBookmarkImport } from "./bookmarkImport";
import { FileDrop } from "./FileDrop";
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

  async function chooseFile(file: File) {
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

  return (
    <Modal open={open} onClose={close} title="Import Browser Bookmarks" size="md">
      <div className="portability-dialog">
        <p className="notice notice-muted notice-text">
          Folders become categories and bookmarks become links. Addresses you have already saved and addresses Tessera cannot
          open are skipped.
        </p>
        <FileDrop
          state={{ name: chosen?.name, error: chosen?.error, summary: counts && bookmarkCountsText(counts) }}
          accept=".html,.htm,text/html"
          chosenIcon={<Bookmark size={22} />}
          idleHint="Bookmark files exported by a browser (.html)"
          disabled={importing}
          testId="bookmark-file-input"
          summaryTestId="bookmark-summary"
          onFile={(file) => void chooseFile(file)}
        />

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
