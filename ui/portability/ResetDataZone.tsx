import { useState } from "react";
import { Trash2 } from "lucide-react";
import { useAppStore } from "../store/AppProvider";
import { resetAllData, verifyPassword } from "../store/host";
import { Modal } from "../primitives/Modal";
import { ConfirmModal } from "../primitives/ConfirmModal";
import { Button } from "../primitives/Button";
import { Input } from "../primitives/Field";
import { toast } from "../primitives/toasts";
import { isEmptyEntry } from "../protection/passwordRules";
import "./portability.css";

// The danger zone at the end of the Data section: confirmation, password, deletion, onboarding.
export function ResetDataZone() {
  const store = useAppStore();
  const [confirmOpen, setConfirmOpen] = useState(false);
  const [passwordOpen, setPasswordOpen] = useState(false);
  const [password, setPassword] = useState("");
  const [passwordError, setPasswordError] = useState<string>();
  const [busy, setBusy] = useState(false);

  // Runs on after the settings screen has given way to the loading view; its last step picks the screen.
  async function deleteEverything() {
    setBusy(true);
    const loading = toast.loading("Deleting all data...");
    try {
      await resetAllData();
      store.lockAllCategories();
      store.setAppUnlocked(false);
      // Nothing of the deleted workspace may stay in view: its category, its search.
      store.setSelectedCategoryId(null);
      store.setSearchQuery("");
      await store.reload();
      toast.dismiss(loading);
      toast.success("All data has been permanently deleted");
      store.setCurrentScreen("onboarding");
    } catch {
      toast.dismiss(loading);
      toast.error("Failed to delete data. Please try again.");
    } finally {
      setBusy(false);
    }
  }

  function confirmed() {
    setConfirmOpen(false);
    if (store.getState().secrets.appPasswordHash) {
      setPassword("");
      setPasswordError(undefined);
      setPasswordOpen(true);
    } else {
      void deleteEverything();
    }
  }

  function closePasswordDialog() {
    if (busy) return;
    setPassword("");
    setPasswordError(undefined);
    setPasswordOpen(false);
  }

  async function submitPassword() {
    if (busy) return;
    if (isEmptyEntry(password)) {
      setPasswordError("Enter your password to continue");
      return;
    }
    setBusy(true);
    const hash = store.getState().secrets.appPasswordHash;
    let verified: boolean;
    try {
      if (!hash) throw new Error("no stored password");
      verified = await verifyPassword(password, hash.hash);
    } catch {
      setPasswordError("Verification failed");
      setBusy(false);
      return;
    }
    if (!verified) {
      setPasswordError("Incorrect password");
      setBusy(false);
      return;
    }
    setPasswordOpen(false);
    setPassword("");
    await deleteEverything();
  }

  return (
    <section className="danger-zone" aria-labelledby="danger-zone-heading">
      <h3 className="danger-zone-heading" id="danger-zone-heading">
        Danger Zone
      </h3>
      <div className="danger-row">
        <span className="danger-row-icon">
          <Trash2 size={20} />
        </span>
        <div className="danger-row-text">
          <span className="danger-row-title">Reset All Data</span>
          <span className="danger-row-description">
            Permanently deletes all links, categories, settings, and passwords. This cannot be undone.
          </span>
        </div>
        <Button variant="danger" size="sm" busy={busy} onClick={() => setConfirmOpen(true)}>
          Reset
        </Button>
      </div>

      <ConfirmModal
        open={confirmOpen}
        onClose={() => setConfirmOpen(false)}
        onConfirm={confirmed}
        title="Delete All Data?"
        message="This will permanently delete ALL your links, categories, settings, passwords, and account data. The app will return to the initial setup. This action cannot be undone."
        confirmLabel="Yes, Delete Everything"
        cancelLabel="Cancel"
        variant="danger"
      />

      <Modal open={passwordOpen} onClose={closePasswordDialog} title="Confirm Password" size="sm">
        <form
          className="portability-dialog"
          onSubmit={(event) => {
            event.preventDefault();
            void submitPassword();
          }}
        >
          <p className="dialog-copy">Enter your app password to permanently delete all data. This cannot be undone.</p>
          <Input
            type="password"
            placeholder="Enter your password"
            aria-label="App password"
            autoComplete="current-password"
            data-autofocus
            value={password}
            error={passwordError}
            onChange={(event) => {
              setPassword(event.target.value);
              setPasswordError(undefined);
            }}
          />
          <div className="dialog-actions">
            <Button variant="secondary" onClick={closePasswordDialog} disabled={busy}>
              Cancel
            </Button>
            <Button type="submit" variant="danger" busy={busy}>
              Delete Everything
            </Button>
          </div>
        </form>
      </Modal>
    </section>
  );
}
