import type { Category } from "../../store/types";
import { useAppStore } from "../../store/AppProvider";
import { PasswordCheckDialog } from "./PasswordCheckDialog";

// Opening a category lasts for this session only; nothing is written.
export function UnlockCategoryDialog({ category, onClose }: { category: Category | null; onClose: () => void }) {
  const store = useAppStore();
  return (
    <PasswordCheckDialog
      category={category}
      onClose={onClose}
      title="Unlock Category"
      submitLabel="Unlock"
      text={(name) => <>Enter your password to unlock {name}.</>}
      failureToast="Failed to verify password"
      onVerified={async (target) => {
        store.unlockCategory(target.id);
        return `"${target.name}" unlocked`;
      }}
    />
  );
}
