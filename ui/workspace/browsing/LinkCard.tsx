import { memo } from "react";
import { Link2, Star } from "lucide-react";
import { maskedIcon } from "../../primitives/maskedIcon";
import type { Link } from "../../store/types";
import { hostnameOf } from "../addressRules";
import { LinkImage } from "./LinkImage";
import { useLinkInteractions } from "./LinkMenus";
import type { OnLinkAction } from "./linkActions";
import { truncateText } from "./truncateText";

const IMAGE_SIZE = { sm: 36, md: 40, lg: 48 } as Record<string, number>;
const HostIcon = maskedIcon(Link2, { size: 12 });
const PinMark = maskedIcon(Star, { size: 14, filled: true, className: "link-pin-mark", label: "Pinned" });
const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

// Memoised: a keystroke redraws only the cards whose link changed.
export const LinkCard = memo(function LinkCard({ link, cardSize, onAction }: { link: Link; cardSize: string; onAction: OnLinkAction }) {
  const { surface, optionsButton, menuElement } = useLinkInteractions(link, onAction);
  const fields = link.extraFields?.length ?? 0;
  const visits = Number(link.visitCount) || 0;
  return (
    <article className={`link-card glass-panel ${link.pinned ? "is-pinned" : ""}`} aria-label={link.name} {...surface}>
      <div className="link-card-head">
        <LinkImage link={link} size={IMAGE_SIZE[cardSize] ?? 40} />
        <div className="link-card-titles">
          <h3 className="link-card-name" title={link.name}>
            {truncateText(link.name, 40)}
          </h3>
          <p className="link-card-host" title={link.url}>
            <HostIcon />
            <span className="link-card-host-name">{truncateText(hostnameOf(link.url), 35)}</span>
          </p>
        </div>
        {link.pinned ? <PinMark /> : null}
        {optionsButton}
      </div>
      <p className={`link-card-description ${link.description ? "" : "is-empty"}`} title={link.description || undefined}>
        {link.description || "No description"}
      </p>
      <div className="link-card-footer">
        <span className={fields > 0 ? "has-fields" : ""}>{plural(fields, "field")}</span>
        <span>{plural(visits, "visit")}</span>
      </div>
      {menuElement}
    </article>
  );
});
