import { useEffect, useMemo, useState, type FormEvent } from "react";
import { ShieldAlert } from "lucide-react";
import type { Link } from "../../store/types";
import { useApp, useAppStore } from "../../store/AppProvider";
import { verifyPassword } from "../../store/host";
import { isEmptyEntry } from "../../protection/passwordRules";
import { nowTimestamp } from "../../store/timestamp";
import { Modal } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";
import { Input } from "../../primitives/Field";
import { toast } from "../../primitives/toasts";
import { CategoryOption } from "../categories/CategoryOption";
import { categoryState, sortByPosition } from "../categories/categoryRules";
import { replaceById } from "../links/replaceById";

export function MoveLinkDialog({ link, onClose }: { link: Link | null; onClose: () => void }) {
  const { data, unlockedCategoryIds } = useApp();
  const store = useAppStore();
  const [targetId, setTargetId] = useState<string | null>(null);
  const [password, setPassword] = useState("");
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    setTargetId(null);
    setPassword("");
    setError("");
  }, [link]);

  const others = useMemo(() => sortByPosition(data.categories).filter((c) => c.id !== link?.categoryId), [data.categories, link]);
  const target = others.find((c) => c.id === targetId) ?? null;
  const needsPassword = target !== null && categoryState(target, unlockedCategoryIds) === "closed";

  async function checkPassword(): Promise<boolean> {
    if (isEmptyEntry(password)) return setError("Enter your password"), false;
    const existing = store.getState().secrets.appPasswordHash;
    if (!existing) return setError("No password found"), false;
    try {
      if (await verifyPassword(password, existing.hash)) return true;
      setError("Incorrect password");
    } catch {
      setError("Password verification failed");
    }
    return false;
  }

  async function move(event?: FormEvent) {
    event?.preventDefault();
    if (!link || !target || busy) return;
    setBusy(true);
    try {
      if (needsPassword && !(await checkPassword())) return;
      const timestamp = nowTimestamp();
      store.setData((d) => ({
        ...d,
        links: replaceById(d.links, link.id, (l) => ({ ...l, categoryId: target.id, updatedAt: timestamp })),
      }));
      try {
        await store.save();
      } catch {
        toast.error("Failed to move link");
        return;
      }
      toast.success(`Moved to "${target.name}"`);
      onClose();
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal open={link !== null} onClose={onClose} size="sm" title="Move to Category">
      <form className="dialog-form" onSubmit={move}>
        <p className="dialog-text">
          Move <strong>{link?.name}</strong> to another category.
        </p>
        {others.length === 0 ? (
          <p className="dialog-note">No other categories available. Create a new category first.</p>
        ) : (
          <div className="move-list glass-inset" role="listbox" aria-label="Categories">
            {others.map((category) => (
              <CategoryOption
                key={category.id}
                category={category}
                selected={category.id === targetId}
                locked={categoryState(category, unlockedCategoryIds) === "closed"}
                onChoose={() => {
                  setTargetId(category.id);
                  setPassword("");
                  setError("");
                }}
              />
            ))}
          </div>
        )}
        {needsPassword ? (
          <div className="warning-panel animate-slide-down">
            <p>
              <ShieldAlert size={16} aria-hidden /> This category is locked. Enter its password to move the link.
            </p>
            <Input
              key={target.id}
              type="password"
              placeholder="Enter category password"
              aria-label="Category password"
              autoFocus
              value={password}
              error={error}
              onChange={(event) => {
                setPassword(event.target.value);
                setError("");
              }}
            />
          </div>
        ) : null}
        <div className="dialog-actions">
          <Button variant="secondary" onClick={onClose} disabled={busy}>
            Cancel
          </Button>
          <Button type="submit" variant="primary" busy={busy} disabled={!target || others.length === 0}>
            Move
          </Button>
        </div>
      </form>
    </Modal>
  );
}
