import { useEffect, useState, type FormEvent } from "react";
import type { Category } from "../../store/types";
import { useApp, useAppStore } from "../../store/AppProvider";
import { generateUuid, hashPassword, verifyPassword } from "../../store/host";
import { nowTimestamp } from "../../store/timestamp";
import { Modal, AUTOFOCUS_ATTRIBUTE } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";
import { Input } from "../../primitives/Field";
import { Toggle } from "../../primitives/Toggle";
import { toast } from "../../primitives/toasts";
import { isEmptyEntry, newPasswordError, withNewPassword } from "../../protection/passwordRules";
import { FIRST_LOCK_PASSWORD_TEXTS, NewPasswordFields, PasswordHintField } from "../../protection/NewPasswordFields";
import { nextCategoryPosition, validateCategoryName } from "./categoryRules";
import { IconPicker } from "./IconPicker";

interface CategoryDialogProps {
  open: boolean;
  // The category being renamed; none when adding.
  category: Category | null;
  onClose: () => void;
}

const autofocus = { [AUTOFOCUS_ATTRIBUTE]: "" };

export function CategoryDialog({ open, category, onClose }: CategoryDialogProps) {
  const { secrets } = useApp();
  const store = useAppStore();
  const renaming = category !== null;
  const [name, setName] = useState("");
  const [icon, setIcon] = useState<string | undefined>();
  const [lock, setLock] = useState(false);
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [hint, setHint] = useState("");
  const [nameError, setNameError] = useState("");
  const [passwordError, setPasswordError] = useState("");
  const [busy, setBusy] = useState(false);
  const hasPassword = secrets.appPasswordHash !== null;

  useEffect(() => {
    if (!open) return;
    setName(category?.name ?? "");
    setIcon(category?.icon);
    setLock(false);
    setPassword("");
    setConfirmation("");
    setHint("");
    setNameError("");
    setPasswordError("");
  }, [open, category]);

  function validate(): boolean {
    const error = validateCategoryName(name, store.getState().data.categories, category?.id);
    if (error) {
      setNameError(error);
      return false;
    }
    setNameError("");
    if (!renaming && lock) {
      const problem = hasPassword
        ? isEmptyEntry(password)
          ? "Enter your password to confirm"
          : null
        : newPasswordError(password, confirmation);
      if (problem) {
        setPasswordError(problem);
        return false;
      }
    }
    setPasswordError("");
    return true;
  }

  async function rename(target: Category) {
    const timestamp = nowTimestamp();
    store.setData((d) => ({
      ...d,
      categories: d.categories.map((c) => {
        if (c.id !== target.id) return c;
        const next: Category = { ...c, name: name.trim(), updatedAt: timestamp };
        if (icon) next.icon = icon;
        else delete next.icon;
        return next;
      }),
    }));
    await store.save();
    toast.success("Category renamed");
  }

  async function add(): Promise<boolean> {
    const timestamp = nowTimestamp();
    const id = await generateUuid();
    const position = nextCategoryPosition(store.getState().data.categories);
    const currentHash = store.getState().secrets.appPasswordHash;
    let newHash: string | null = null;
    if (lock && currentHash) {
      let ok: boolean;
      try {
        ok = await verifyPassword(password, currentHash.hash);
      } catch {
        toast.error("Failed to verify password");
        return false;
      }
      if (!ok) {
        setPasswordError("Incorrect password");
        return false;
      }
    } else if (lock) {
      newHash = await hashPassword(password);
    }
    const record: Category = { id, name: name.trim(), ...(icon ? { icon } : {}), position, isLocked: lock, createdAt: timestamp, updatedAt: timestamp };
    const addRecord = () => store.setData((d) => ({ ...d, categories: [...d.categories, record] }));
    if (newHash !== null) {
      // The password reaches the disk before a category that needs it.
      store.setSecrets((s) => withNewPassword(s, newHash, password, hint, nowTimestamp()));
      await store.saveSecrets();
      addRecord();
      await store.save();
      toast.success("Category added with password lock");
    } else {
      addRecord();
      await store.save();
      toast.success("Category added");
    }
    return true;
  }

  async function submit(event?: FormEvent) {
    event?.preventDefault();
    if (busy || !validate()) return;
    setBusy(true);
    try {
      const done = category ? (await rename(category), true) : await add();
      if (done) onClose();
    } catch {
      toast.error(`Failed to ${renaming ? "rename" : "add"} category`);
    } finally {
      setBusy(false);
    }
  }

  return (
    <Modal open={open} onClose={onClose} size="sm" title={renaming ? "Rename Category" : "Add Category"}>
      <form className="dialog-form" onSubmit={submit}>
        <Input
          label="Category Name"
          placeholder="e.g. Work, Social, Dev Tools"
          value={name}
          error={nameError}
          onChange={(event) => {
            setName(event.target.value);
            setNameError("");
          }}
          {...autofocus}
        />
        <IconPicker value={icon} onChange={setIcon} />
        {!renaming ? (
          <div className="lock-option glass-panel-soft">
            <Toggle
              checked={lock}
              onChange={setLock}
              label="Enable Password Lock"
              description="Require password to view links in this category"
            />
            {lock && !hasPassword ? (
              <div className="lock-option-panel animate-slide-down">
                <p className="dialog-text">
                  Set a password to protect this category. This password will be shared across all locks.
                </p>
                <NewPasswordFields
                  texts={FIRST_LOCK_PASSWORD_TEXTS}
                  password={password}
                  confirmation={confirmation}
                  confirmationError={passwordError}
                  onPasswordChange={(value) => {
                    setPassword(value);
                    setPasswordError("");
                  }}
                  onConfirmationChange={(value) => {
                    setConfirmation(value);
                    setPasswordError("");
                  }}
                />
                <PasswordHintField value={hint} onChange={setHint} />
              </div>
            ) : null}
            {lock && hasPassword ? (
              <div className="lock-option-panel animate-slide-down">
                <p className="dialog-text">Enter your password to confirm locking this category.</p>
                <Input
                  type="password"
                  label="Password"
                  placeholder="Enter your password"
                  value={password}
                  error={passwordError}
                  onChange={(event) => {
                    setPassword(event.target.value);
                    setPasswordError("");
                  }}
                />
              </div>
            ) : null}
          </div>
        ) : null}
        <div className="dialog-actions">
          <Button variant="secondary" onClick={onClose} disabled={busy}>
            Cancel
          </Button>
          <Button type="submit" variant="primary" busy={busy}>
            {renaming ? "Rename" : "Add Category"}
          </Button>
        </div>
      </form>
    </Modal>
  );
}
