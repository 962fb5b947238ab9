import { ExternalLink } from "lucide-react";
import { openOfficialPage } from "../../primitives/openExternal";
import { officialPageUrl, resourceChips } from "./resourceLinks";
import { ResourceIconGlyph } from "./ResourceIconGlyph";
import "./resources.css";

// The Privacy and Security pills of the unlock screen's side panel.
export function ResourceLinkChips({ align = "start" }: { align?: "start" | "center" }) {
  return (
    <div className={`resource-chips ${align === "center" ? "is-centered" : ""}`}>
      {resourceChips.map((chip) => (
        <button key={chip.path} type="button" className="resource-chip" onClick={() => void openOfficialPage(officialPageUrl(chip.path))}>
          <ResourceIconGlyph icon={chip.icon} size={15} />
          <span className="resource-chip-label">{chip.label}</span>
          <ExternalLink className="resource-chip-external" size={12} aria-hidden />
        </button>
      ))}
    </div>
  );
}
