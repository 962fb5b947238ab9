import { useEffect, useState, type FormEvent } from "react";
import { Save } from "lucide-react";
import { useApp, useAppStore } from "../../store/AppProvider";
import { Button } from "../../primitives/Button";
import { Input } from "../../primitives/Field";
import { toast } from "../../primitives/toasts";
import { deleteStoredImage, storeImage } from "../../workspace/pictures/imageStore";
import { useStoredImage } from "../../workspace/pictures/useStoredImage";
import { ProfileImagePanel } from "../profile/ProfileImagePanel";
import { profileChanged } from "../profile/profileChange";
import { SectionHeader } from "./SectionHeader";

export function ProfileSection() {
  const { data } = useApp();
  const store = useAppStore();
  const storedName = data.profile.displayName;
  const storedPath = data.profile.avatarLocalPath;
  const storedPicture = useStoredImage(storedPath);

  const [name, setName] = useState(storedName);
  const [pending, setPending] = useState<string | null>(null);
  const [removing, setRemoving] = useState(false);
  const [nameError, setNameError] = useState("");
  const [busy, setBusy] = useState(false);

  // The form returns to the stored values whenever they change (a save, an import, a reset).
  useEffect(() => {
    setName(storedName);
    setPending(null);
    setRemoving(false);
    setNameError("");
  }, [storedName, storedPath]);

  const picture = pending ?? (removing ? null : storedPicture);
  const changed = profileChanged({ name, pendingImage: pending, removing }, { displayName: storedName, avatarLocalPath: storedPath });

  function cancel() {
    setName(storedName);
    setPending(null);
    setRemoving(false);
    setNameError("");
  }

  async function save(event?: FormEvent) {
    event?.preventDefault();
    if (busy || !changed) return;
    const trimmed = name.trim();
    if (!trimmed) {
      setNameError("Display name is required");
      return;
    }
    setNameError("");
    setBusy(true);
    const id = toast.loading("Saving profile...");
    try {
      let path = store.getState().data.profile.avatarLocalPath;
      if (removing && path) {
        await deleteStoredImage(path);
        path = "";
      }
      if (pending) path = await storeImage(pending, "images/profile", path);
      store.setData((current) => ({
        ...current,
        profile: { ...current.profile, displayName: trimmed, avatarLocalPath: path },
      }));
      await store.save();
      toast.dismiss(id);
      toast.success("Profile updated");
    } catch {
      toast.dismiss(id);
      toast.error("Failed to save profile");
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="settings-section">
      <SectionHeader kicker="Profile" title="Profile" text="Manage your display name and optional profile image" />
      <form className="settings-card glass-panel" onSubmit={save} noValidate>
        <ProfileImagePanel
          picture={picture}
          name={name}
          description="Optional. Used in the workspace sidebar to make the app feel more personal."
          disabled={busy}
          onChoose={(url) => {
            setPending(url);
            setRemoving(false);
          }}
          onRemove={() => {
            setPending(null);
            setRemoving(true);
          }}
        />
        <Input
          label="Display Name"
          placeholder="Enter your name"
          value={name}
          error={nameError}
          onChange={(event) => {
            setName(event.target.value);
            setNameError("");
          }}
        />
        <div className="settings-card-actions">
          {changed ? (
            <Button variant="secondary" onClick={cancel} disabled={busy}>
              Cancel
            </Button>
          ) : null}
          <Button type="submit" icon={<Save />} busy={busy} disabled={!changed}>
            Save Changes
          </Button>
        </div>
      </form>
    </div>
  );
}
