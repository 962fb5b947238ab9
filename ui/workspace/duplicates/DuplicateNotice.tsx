import { Copy } from "lucide-react";
import type { Link } from "../../store/types";
import { useApp } from "../../store/AppProvider";
import { comparableAddress } from "./comparableAddress";
import { findSavedMatch, savedAddressGroups } from "./duplicateLinks";
import "./duplicates.css";

export interface DuplicateNoticeProps {
  address: string;
  // The link being edited, which is no duplicate of itself.
  exceptId?: string;
  onShowDetails: (link: Link) => void;
}

// Says where an address is already saved; it informs and never blocks the save.
export function DuplicateNotice({ address, exceptId, onShowDetails }: DuplicateNoticeProps) {
  const { data, unlockedCategoryIds } = useApp();
  const byAddress = savedAddressGroups(data.links);
  const candidates = address.trim() ? (byAddress.get(comparableAddress(address)) ?? []) : [];
  const match = findSavedMatch(address, candidates, data.categories, unlockedCategoryIds, exceptId);
  if (!match) return null;
  return (
    <div className="duplicate-notice" role="status">
      <Copy size={14} aria-hidden />
      {match.kind === "locked" ? (
        <span>Already saved in a locked category</span>
      ) : (
        <>
          <span>
            Already saved as "{match.link.name}" in {match.categoryName}
          </span>
          <button type="button" className="duplicate-notice-action" onClick={() => onShowDetails(match.link)}>
            View Details
          </button>
        </>
      )}
    </div>
  );
}
