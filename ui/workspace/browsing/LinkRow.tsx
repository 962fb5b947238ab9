import { memo } from "react";
import { Star } from "lucide-react";
import { maskedIcon } from "../../primitives/maskedIcon";
import type { Link } from "../../store/types";
import { hostnameOf } from "../addressRules";
import { LinkImage } from "./LinkImage";
import { useLinkInteractions } from "./LinkMenus";
import type { OnLinkAction } from "./linkActions";
import { truncateText } from "./truncateText";

const PinMark = maskedIcon(Star, { size: 14, filled: true, className: "link-row-pin", label: "Pinned" });

// Memoised: a keystroke redraws only the cards whose link changed.
export const LinkRow = memo(function LinkRow({ link, onAction }: { link: Link; onAction: OnLinkAction }) {
  const { surface, optionsButton, menuElement } = useLinkInteractions(link, onAction);
  const fields = link.extraFields?.length ?? 0;
  const visits = Number(link.visitCount) || 0;
  return (
    <article className="link-row glass-panel" aria-label={link.name} {...surface}>
      {link.pinned ? <PinMark /> : null}
      <LinkImage link={link} size={36} />
      <div className="link-row-text">
        <span className="link-row-name" title={link.name}>
          {truncateText(link.name, 40)}
        </span>
        {link.description ? (
          <span className="link-row-description" title={link.description}>
            {truncateText(link.description, 60)}
          </span>
        ) : null}
      </div>
      <span className="link-row-host" title={link.url}>
        {hostnameOf(link.url)}
      </span>
      {fields > 0 ? (
        <span className="badge" title={`${fields} extra ${fields === 1 ? "field" : "fields"}`}>
          {fields}
        </span>
      ) : null}
      {visits > 0 ? <span className="link-row-visits">{visits}×</span> : null}
      {optionsButton}
      {menuElement}
    </article>
  );
});
