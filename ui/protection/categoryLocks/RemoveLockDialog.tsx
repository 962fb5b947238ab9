import type { Category } from "../../store/types";
import { useAppStore } from "../../store/AppProvider";
import { nowTimestamp } from "../../store/timestamp";
import { PasswordCheckDialog } from "./PasswordCheckDialog";

export function RemoveLockDialog({ category, onClose }: { category: Category | null; onClose: () => void }) {
  const store = useAppStore();
  return (
    <PasswordCheckDialog
      category={category}
      onClose={onClose}
      title="Remove Category Lock"
      submitLabel="Remove Lock"
      danger
      text={(name) => <>Enter your password to remove the lock from {name}.</>}
      failureToast="Failed to remove category lock"
      onVerified={async (target) => {
        const timestamp = nowTimestamp();
        store.setData((d) => ({
          ...d,
          categories: d.categories.map((c) => (c.id === target.id ? { ...c, isLocked: false, updatedAt: timestamp } : c)),
        }));
        await store.save();
        return `Lock removed from "${target.name}"`;
      }}
    />
  );
}
