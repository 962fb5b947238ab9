import { ExternalLink, Globe } from "lucide-react";
import { openOfficialPage } from "../../primitives/openExternal";
import { officialPageUrl, resourceGroups, websiteHost, type ResourceLink } from "./resourceLinks";
import { ResourceIconGlyph } from "./ResourceIconGlyph";
import { SectionHeader } from "./SectionHeader";
import "./resources.css";

function ResourceLinkButton({ link }: { link: ResourceLink }) {
  return (
    <button type="button" className="resource-link" onClick={() => void openOfficialPage(officialPageUrl(link.path))}>
      <span className="resource-link-tile">
        <ResourceIconGlyph icon={link.icon} />
      </span>
      <span className="resource-link-text">
        <span className="resource-link-title">{link.title}</span>
        <span className="resource-link-description">{link.description}</span>
        <span className="resource-link-path">{link.path}</span>
      </span>
      <ExternalLink className="resource-link-external" size={16} aria-hidden />
    </button>
  );
}

export function ResourcesSection() {
  return (
    <div className="resources-section">
      <SectionHeader kicker="Resources" title="Tessera Resources" text="Official product, download, install, security, and privacy links" />

      <section className="resources-intro glass-panel-soft">
        <span className="resources-intro-icon">
          <Globe size={20} />
        </span>
        <div>
          <h3 className="resources-intro-title">Open official pages in your browser</h3>
          <p className="resources-intro-text">
            These links open the official Tessera pages on {websiteHost()}. This section is the home for product documents, downloads,
            setup guides, and trust information, rather than the sidebar footer.
          </p>
        </div>
      </section>

      <div className="resource-groups">
        {resourceGroups.map((group) => (
          <section key={group.title} className="resource-group glass-panel-soft" aria-label={group.title}>
            <h3 className="resource-group-title">{group.title}</h3>
            <p className="resource-group-description">{group.description}</p>
            <div className="resource-group-links">
              {group.links.map((link) => (
                <ResourceLinkButton key={link.path} link={link} />
              ))}
            </div>
          </section>
        ))}
      </div>
    </div>
  );
}
