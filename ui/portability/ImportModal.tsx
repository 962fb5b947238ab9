import { useRef, useState } from "react";
import { AlertTriangle, FileJson, GitMerge, RefreshCw } from "lucide-react";
import { useApp, useAppStore } from "../store/AppProvider";
import { generateUuid } from "../store/host";
import { nowTimestamp } from "../store/timestamp";
import { Modal } from "../primitives/Modal";
import { ConfirmModal } from "../primitives/ConfirmModal";
import { Button } from "../primitives/Button";
import { toast } from "../primitives/toasts";
import { deleteStoredImage } from "../workspace/pictures";
import { MESSAGES, checkImportFileName, checkImportFileSize, parseImportText, type ImportFileSummary } from "./importChecks";
import { normaliseImport } from "./importNormalise";
import { mergeImport } from "./importMerge";
import { replaceImport } from "./importReplace";
import { countLabel } from "./countLabel";
import { passwordExists } from "../protection/passwordRules";
import { appPasswordProblem } from "./appPassword";
import { AppPasswordBox, useAppPasswordEntry } from "./AppPasswordBox";
import { FileDrop } from "./FileDrop";
import "./portability.css";

type ImportMode = "merge" | "replace";

function fileSummaryText(summary: ImportFileSummary): string {
  const counts = `${countLabel(summary.categoryCount, "category", "categories")}, ${countLabel(summary.linkCount, "link", "links")}`;
  return summary.hasSensitiveValues ? `${counts} · includes sensitive fields` : counts;
}

export function ImportModal({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { data, secrets, setData, setSecrets, save, saveSecrets, setSelectedCategoryId } = useApp();
  const store = useAppStore();
  // Only the latest choice may set the file state when several reads overlap.
  const readTicket = useRef(0);
  const [mode, setMode] = useState<ImportMode>("merge");
  const [fileName, setFileName] = useState<string>();
  const [summary, setSummary] = useState<ImportFileSummary>();
  const [fileError, setFileError] = useState<string>();
  const password = useAppPasswordEntry();
  const [importing, setImporting] = useState(false);
  const [confirmOpen, setConfirmOpen] = useState(false);
  // A second click while the password is being checked starts nothing.
  const checking = useRef(false);

  const hasPassword = passwordExists(secrets);

  function resetAndClose() {
    readTicket.current++;
    setMode("merge");
    setFileName(undefined);
    setSummary(undefined);
    setFileError(undefined);
    password.clear();
    setConfirmOpen(false);
    onClose();
  }

  function close() {
    if (!importing) resetAndClose();
  }

  async function chooseFile(file: File) {
    const ticket = ++readTicket.current;
    const nameError = checkImportFileName(file.name);
    if (nameError) {
      setFileName(undefined);
      setSummary(undefined);
      setFileError(nameError);
      return;
    }
    setFileName(file.name);
    setSummary(undefined);
    // Refused before it is read.
    const sizeError = checkImportFileSize(file.size);
    setFileError(sizeError ?? undefined);
    if (sizeError) return;
    let text: string;
    try {
      text = await file.text();
    } catch {
      if (ticket === readTicket.current) setFileError(MESSAGES.readFailed);
      return;
    }
    if (ticket !== readTicket.current) return;
    const result = parseImportText(text);
    if (result.ok) setSummary(result.summary);
    else setFileError(result.error);
  }

  async function passwordAccepted(): Promise<boolean> {
    const hash = store.getState().secrets.appPasswordHash;
    if (!hash) return true;
    const problem = await appPasswordProblem(password.value, hash.hash, "Enter your password to import data");
    if (problem) password.setError(problem);
    return problem === null;
  }

  async function startImport() {
    if (!summary || importing || checking.current) return;
    checking.current = true;
    let accepted: boolean;
    try {
      accepted = await passwordAccepted();
    } finally {
      checking.current = false;
    }
    if (!accepted) return;
    if (mode === "replace") setConfirmOpen(true);
    else await runImport(summary, "merge");
  }

  async function runImport(file: ImportFileSummary, how: ImportMode) {
    setImporting(true);
    try {
      const now = nowTimestamp();
      const imported = normaliseImport(file.file, now);
      const current = store.getState();
      let imagesToDelete: string[] = [];
      if (how === "merge") {
        const merged = await mergeImport(current.data, current.secrets, imported, now, generateUuid);
        setData(merged.data);
        setSecrets(merged.secrets);
      } else {
        const replaced = await replaceImport(current.data, current.secrets, imported, generateUuid);
        setData(replaced.data);
        setSecrets(replaced.secrets);
        imagesToDelete = replaced.imagesToDelete;
        // The workspace would otherwise show an empty view named after a category that is gone.
        const selected = current.selectedCategoryId;
        if (selected !== null && !replaced.data.categories.some((category) => category.id === selected)) {
          setSelectedCategoryId(null);
        }
      }
      await save();
      await saveSecrets();
      await Promise.all(imagesToDelete.map((path) => deleteStoredImage(path).catch(() => undefined)));
      const counts = `${file.linkCount} links and ${file.categoryCount} categories`;
      toast.success(how === "merge" ? `Merged ${counts}` : `Replaced data with ${counts}`);
      resetAndClose();
    } catch (error) {
      console.error("[ImportModal] Import failed:", error);
      toast.error("Failed to import data. Please try again.");
    } finally {
      setImporting(false);
    }
  }

  return (
    <>
      <Modal open={open} onClose={close} title="Import Data" size="md">
        <div className="portability-dialog">
          <section className="portability-group">
            <h3 className="portability-heading">Import Mode</h3>
            <div className="mode-cards" role="radiogroup" aria-label="Import Mode">
              <button
                type="button"
                role="radio"
                aria-checked={mode === "merge"}
                className={`choice-card choice-card-stacked ${mode === "merge" ? "is-selected" : ""}`}
                onClick={() => setMode("merge")}
              >
                <span className="choice-card-icon">
                  <GitMerge size={20} />
                </span>
                <span className="choice-card-title">Merge</span>
                <span className="choice-card-description">Add imported data to your existing links and categories</span>
              </button>
              <button
                type="button"
                role="radio"
                aria-checked={mode === "replace"}
                className={`choice-card choice-card-stacked is-danger ${mode === "replace" ? "is-selected" : ""}`}
                onClick={() => setMode("replace")}
              >
                <span className="choice-card-icon">
                  <RefreshCw size={20} />
                </span>
                <span className="choice-card-title">Replace All</span>
                <span className="choice-card-description">Replace all links and categories with the imported data</span>
              </button>
            </div>
            {mode === "merge" ? (
              <p className="notice notice-muted notice-text">
                Categories with the same name will not be duplicated. Links with the same URL in the same category will be skipped.
              </p>
            ) : (
              <p className="notice notice-danger notice-text">
                Replace mode will permanently remove all your current links and categories. Your profile, settings, and app password
                will be preserved.
              </p>
            )}
          </section>

          <FileDrop
            state={{ name: fileName, error: fileError, summary: summary && fileSummaryText(summary) }}
            accept=".json,application/json"
            chosenIcon={<FileJson size={22} />}
            idleHint="Tessera export files (.json)"
            disabled={importing}
            testId="import-file-input"
            onFile={(file) => void chooseFile(file)}
          />

          {summary?.hasSensitiveValues ? (
            <div className="notice notice-warning" role="note">
              <p className="notice-text">
                <AlertTriangle size={16} aria-hidden /> This file contains encrypted sensitive fields. They will be imported as-is. Note
                that if the export was created on a different machine, those values may not be decryptable.
              </p>
            </div>
          ) : null}

          {hasPassword && summary ? (
            <AppPasswordBox tone="plain" text="Enter your app password to confirm the import." entry={password} />
          ) : null}

          <div className="dialog-actions">
            <Button variant="secondary" onClick={close} disabled={importing}>
              Cancel
            </Button>
            <Button
              variant={mode === "merge" ? "primary" : "danger"}
              icon={mode === "merge" ? <GitMerge /> : <RefreshCw />}
              busy={importing}
              disabled={!summary}
              onClick={() => void startImport()}
            >
              {mode === "merge" ? "Merge Data" : "Replace All Data"}
            </Button>
          </div>
        </div>
      </Modal>
      <ConfirmModal
        open={open && confirmOpen}
        onClose={() => setConfirmOpen(false)}
        onConfirm={() => {
          setConfirmOpen(false);
          if (summary) void runImport(summary, "replace");
        }}
        title="Replace All Data?"
        message={`This will permanently delete all your current links (${data.links.length}) and categories (${data.categories.length}) and replace them with the imported data. Your profile settings and app password will be preserved. This cannot be undone.`}
        confirmLabel="Replace All"
        variant="danger"
      />
    </>
  );
}
