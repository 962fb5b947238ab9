import { useMemo } from "react";
import { Trash2 } from "lucide-react";
import type { Link } from "../../store/types";
import { useApp } from "../../store/AppProvider";
import { Modal } from "../../primitives/Modal";
import { IconButton } from "../../primitives/Button";
import { duplicateGroups } from "./duplicateLinks";
import "./duplicates.css";

const localDate = (timestamp: string) => new Date(timestamp).toLocaleDateString();

function facts(link: Link, categoryName: string): string {
  const parts = [categoryName, `Visits: ${Number(link.visitCount) || 0}`, `Added: ${localDate(link.createdAt)}`];
  if (link.lastOpenedAt) parts.push(`Last opened: ${localDate(link.lastOpenedAt)}`);
  return parts.join(" · ");
}

// Reads the live documents, so a link deleted through `onDelete` leaves the list at once.
export function DuplicatesDialog({ open, onClose, onDelete }: { open: boolean; onClose: () => void; onDelete: (link: Link) => void }) {
  const { data, unlockedCategoryIds } = useApp();
  const groups = useMemo(
    () => (open ? duplicateGroups(data.links, data.categories, unlockedCategoryIds) : []),
    [open, data.links, data.categories, unlockedCategoryIds],
  );
  const categoryName = (id: string) => data.categories.find((c) => c.id === id)?.name ?? "";

  return (
    <Modal open={open} onClose={onClose} size="lg" title="Find Duplicates">
      {groups.length === 0 ? (
        <p className="duplicates-empty">No duplicate links found.</p>
      ) : (
        <div className="duplicate-groups">
          {groups.map((group) => (
            <section key={group[0].id} className="duplicate-group" aria-label={group[0].url}>
              <div className="duplicate-group-address">{group[0].url}</div>
              {group.map((link) => (
                <div key={link.id} className="duplicate-entry" data-link-id={link.id}>
                  <div className="duplicate-entry-text">
                    <span className="duplicate-entry-name">{link.name}</span>
                    <span className="duplicate-entry-facts">{facts(link, categoryName(link.categoryId))}</span>
                  </div>
                  <IconButton variant="subtle" title={`Delete ${link.name}`} icon={<Trash2 size={16} />} onClick={() => onDelete(link)} />
                </div>
              ))}
            </section>
          ))}
        </div>
      )}
    </Modal>
  );
}
