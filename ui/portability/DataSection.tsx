import { useState, type ReactNode } from "react";
import { Bookmark, Download, Upload } from "lucide-react";
import { Button } from "../primitives/Button";
import { SectionHeader } from "../screens/settings/SectionHeader";
import { ExportModal } from "./ExportModal";
import { ImportModal } from "./ImportModal";
import { BookmarkImportModal } from "./BookmarkImportModal";
import { ResetDataZone } from "./ResetDataZone";
import "./portability.css";

interface DataRowProps {
  title: string;
  description: string;
  action: string;
  icon: ReactNode;
  onClick: () => void;
}

function DataRow({ title, description, action, icon, onClick }: DataRowProps) {
  return (
    <div className="data-row glass-panel-soft">
      <div className="data-row-text">
        <span className="data-row-title">{title}</span>
        <span className="data-row-description">{description}</span>
      </div>
      <Button variant="outline" size="sm" icon={icon} onClick={onClick}>
        {action}
      </Button>
    </div>
  );
}

// The export, import and reset dialogs belong to this section and close with it.
export function DataSection() {
  const [exportOpen, setExportOpen] = useState(false);
  const [importOpen, setImportOpen] = useState(false);
  const [bookmarksOpen, setBookmarksOpen] = useState(false);

  return (
    <div className="data-section">
      <SectionHeader kicker="Data" title="Data" text="Import, export, and reset your data" />

      <div className="data-rows">
        <DataRow
          title="Export Data"
          description="Download all your links and categories as JSON"
          action="Export"
          icon={<Download />}
          onClick={() => setExportOpen(true)}
        />
        <DataRow
          title="Import Data"
          description="Restore from a previously exported JSON file"
          action="Import"
          icon={<Upload />}
          onClick={() => setImportOpen(true)}
        />
        <DataRow
          title="Import Browser Bookmarks"
          description="Bring in the bookmark file (.html) exported by Firefox, Chrome, Edge or Safari"
          action="Import Bookmarks"
          icon={<Bookmark />}
          onClick={() => setBookmarksOpen(true)}
        />
      </div>

      <hr className="data-divider" />
      <ResetDataZone />

      <ExportModal open={exportOpen} onClose={() => setExportOpen(false)} />
      <ImportModal open={importOpen} onClose={() => setImportOpen(false)} />
      <BookmarkImportModal open={bookmarksOpen} onClose={() => setBookmarksOpen(false)} />
    </div>
  );
}
