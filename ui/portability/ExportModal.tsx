import { useMemo, useRef, useState, type ReactNode } from "react";
import { AlertTriangle, Bookmark, Download, FileJson, Globe, Layers, LockOpen, ShieldCheck } from "lucide-react";
import { useApp, useAppStore } from "../store/AppProvider";
import { saveDialog, writeTextFile } from "../store/shell";
import { Modal } from "../primitives/Modal";
import { Button } from "../primitives/Button";
import { Toggle } from "../primitives/Toggle";
import { toast } from "../primitives/toasts";
import { computeExportCounts, scopeCounts, scopeDescriptions, type ExportScope } from "./exportScope";
import { buildExportFile, exportFileName, serializeExportFile } from "./exportFile";
import { countLabel } from "./countLabel";
import { bookmarkFileName, buildBookmarkFile } from "./bookmarkExport";
import { passwordExists } from "../protection/passwordRules";
import { appPasswordProblem } from "./appPassword";
import { AppPasswordBox, useAppPasswordEntry } from "./AppPasswordBox";
import "./portability.css";

interface ScopeCardProps {
  icon: ReactNode;
  title: string;
  description: string;
  selected: boolean;
  disabled?: boolean;
  onSelect: () => void;
}

function ScopeCard({ icon, title, description, selected, disabled, onSelect }: ScopeCardProps) {
  return (
    <button
      type="button"
      role="radio"
      aria-checked={selected}
      aria-disabled={disabled || undefined}
      className={`choice-card ${selected ? "is-selected" : ""} ${disabled ? "is-disabled" : ""}`}
      onClick={() => {
        if (!disabled) onSelect();
      }}
    >
      <span className="choice-card-icon">{icon}</span>
      <span className="choice-card-text">
        <span className="choice-card-title">{title}</span>
        <span className="choice-card-description">{description}</span>
      </span>
      <span className="choice-card-radio" aria-hidden />
    </button>
  );
}

type ExportFormat = "json" | "bookmarks";

export function ExportModal({ open, onClose }: { open: boolean; onClose: () => void }) {
  const { data, secrets, unlockedCategoryIds } = useApp();
  const store = useAppStore();
  const [scope, setScope] = useState<ExportScope>("public-only");
  const [format, setFormat] = useState<ExportFormat>("json");
  const [includeExtraFields, setIncludeExtraFields] = useState(true);
  const [includeSensitiveValues, setIncludeSensitiveValues] = useState(false);
  const password = useAppPasswordEntry();
  const [exporting, setExporting] = useState(false);
  // A second click while the password is being checked starts nothing.
  const running = useRef(false);

  const counts = useMemo(() => computeExportCounts(data, secrets, unlockedCategoryIds), [data, secrets, unlockedCategoryIds]);
  const selected = scopeCounts(counts, scope);
  const hasPassword = passwordExists(secrets);
  const needsPassword = scope === "all" && hasPassword;
  const nothingToExport = selected.categories === 0 && selected.links === 0;
  const asJson = format === "json";
  const withSensitive = asJson && includeExtraFields && includeSensitiveValues;

  function resetAndClose() {
    setScope("public-only");
    setFormat("json");
    setIncludeExtraFields(true);
    setIncludeSensitiveValues(false);
    password.clear();
    onClose();
  }

  function close() {
    if (!exporting) resetAndClose();
  }

  function choosePublicScope(next: ExportScope) {
    setScope(next);
    password.clear();
  }

  async function passwordAccepted(): Promise<boolean> {
    const hash = store.getState().secrets.appPasswordHash;
    if (scope !== "all" || !hash) return true;
    const problem = await appPasswordProblem(password.value, hash.hash, "Enter your password to export all data");
    if (problem) password.setError(problem);
    return problem === null;
  }

  async function handleExport() {
    if (running.current) return;
    running.current = true;
    try {
      if (await passwordAccepted()) await writeExport();
    } finally {
      running.current = false;
    }
  }

  async function writeExport() {
    setExporting(true);
    try {
      const now = new Date();
      const { data: current, secrets: currentSecrets, unlockedCategoryIds: unlocked } = store.getState();
      let text: string;
      let path: string | null;
      if (asJson) {
        const file = buildExportFile(current, currentSecrets, {
          scope,
          unlockedCategoryIds: unlocked,
          includeExtraFields,
          includeSensitiveValues,
          exportedAt: now.toISOString(),
        });
        text = serializeExportFile(file);
        path = await saveDialog({ defaultPath: exportFileName(now), filters: [{ name: "JSON", extensions: ["json"] }] });
      } else {
        text = buildBookmarkFile(current, scope, unlocked);
        path = await saveDialog({ defaultPath: bookmarkFileName(now), filters: [{ name: "HTML", extensions: ["html"] }] });
      }
      if (!path) return;
      await writeTextFile(path, text);
      toast.success(`Exported ${selected.links} links to ${path}`);
      resetAndClose();
    } catch (error) {
      console.error("[ExportModal] Export failed:", error);
      toast.error("Failed to export data. Please try again.");
    } finally {
      setExporting(false);
    }
  }

  const descriptions = scopeDescriptions(counts, hasPassword);

  return (
    <Modal open={open} onClose={close} title="Export Data" size="md">
      <div className="portability-dialog">
        <section className="portability-group">
          <h3 className="portability-heading">What to export</h3>
          <div className="choice-list" role="radiogroup" aria-label="What to export">
            <ScopeCard
              icon={<Globe size={20} />}
              title="Public categories only"
              description={descriptions["public-only"]}
              selected={scope === "public-only"}
              onSelect={() => choosePublicScope("public-only")}
            />
            <ScopeCard
              icon={<LockOpen size={20} />}
              title="Public + currently unlocked"
              description={descriptions["public-and-unlocked"]}
              selected={scope === "public-and-unlocked"}
              disabled={counts.lockedCategories === 0}
              onSelect={() => choosePublicScope("public-and-unlocked")}
            />
            <ScopeCard
              icon={<Layers size={20} />}
              title="All categories"
              description={descriptions.all}
              selected={scope === "all"}
              onSelect={() => setScope("all")}
            />
          </div>
        </section>

        <section className="portability-group">
          <h3 className="portability-heading">Format</h3>
          <div className="choice-list" role="radiogroup" aria-label="Format">
            <ScopeCard
              icon={<FileJson size={20} />}
              title="Tessera export (.json)"
              description="Everything Tessera keeps, to import here or into another Tessera"
              selected={asJson}
              onSelect={() => setFormat("json")}
            />
            <ScopeCard
              icon={<Bookmark size={20} />}
              title="Browser bookmarks (.html)"
              description="Folders and bookmarks for Firefox, Chrome and other browsers — extra fields are left out"
              selected={!asJson}
              onSelect={() => setFormat("bookmarks")}
            />
          </div>
        </section>

        {needsPassword ? (
          <AppPasswordBox tone="warning" text="Enter your app password to export all data including locked categories." entry={password} />
        ) : null}

        <div className="count-chips" aria-live="polite">
          <span className="count-chip">{countLabel(selected.categories, "category", "categories")}</span>
          <span className="count-chip">{countLabel(selected.links, "link", "links")}</span>
        </div>

        {asJson && counts.extraFields > 0 ? (
          <div className="option-box">
            <Toggle
              label="Include extra fields"
              description={
                includeExtraFields
                  ? `${counts.extraFields} extra field${counts.extraFields === 1 ? "" : "s"} will be included in the export`
                  : "Extra fields will be excluded from the export"
              }
              checked={includeExtraFields}
              onChange={setIncludeExtraFields}
            />
          </div>
        ) : null}

        {asJson && includeExtraFields && counts.sensitiveValues > 0 ? (
          <div className="option-box">
            <Toggle
              label="Include sensitive values"
              description={
                includeSensitiveValues
                  ? "Sensitive values will be included in encrypted form. Keep this file secure."
                  : "Sensitive fields will be exported with empty values for security."
              }
              checked={includeSensitiveValues}
              onChange={setIncludeSensitiveValues}
            />
          </div>
        ) : null}

        {withSensitive ? (
          <div className="notice notice-warning" role="note">
            <p className="notice-text">
              <ShieldCheck size={16} aria-hidden /> This export contains encrypted sensitive data. Store the file in a secure location.
            </p>
          </div>
        ) : null}

        {nothingToExport ? (
          <div className="notice notice-muted" role="note">
            <p className="notice-text">
              <AlertTriangle size={16} aria-hidden /> No data to export with the selected scope.
            </p>
          </div>
        ) : null}

        <div className="dialog-actions">
          <Button variant="secondary" onClick={close} disabled={exporting}>
            Cancel
          </Button>
          <Button icon={<Download />} busy={exporting} disabled={nothingToExport} onClick={() => void handleExport()}>
            {asJson ? "Export JSON" : "Export Bookmarks"}
          </Button>
        </div>
      </div>
    </Modal>
  );
}
