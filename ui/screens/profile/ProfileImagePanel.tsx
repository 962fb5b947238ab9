import { useRef, type ChangeEvent } from "react";
import { ImagePlus, Trash2 } from "lucide-react";
import { Button } from "../../primitives/Button";
import { toast } from "../../primitives/toasts";
import { readImageFile, validateImageFile } from "../../workspace/pictures/imageFiles";
import { IMAGE_FILE_ACCEPT } from "../../workspace/pictures/imageTypes";
import "./profile.css";

export function initialOf(name: string): string {
  const trimmed = name.trim();
  return trimmed ? [...trimmed][0].toUpperCase() : "U";
}

interface ProfileImagePanelProps {
  picture: string | null;
  name: string;
  description: string;
  onChoose: (dataUrl: string) => void;
  onRemove: () => void;
  disabled?: boolean;
}

// Preview tile, "Upload Image" / "Change Image" and "Remove" over a hidden file chooser.
export function ProfileImagePanel({ picture, name, description, onChoose, onRemove, disabled }: ProfileImagePanelProps) {
  const chooser = useRef<HTMLInputElement>(null);

  async function chosen(event: ChangeEvent<HTMLInputElement>) {
    const input = event.currentTarget;
    const file = input.files?.[0];
    try {
      if (!file) return;
      const problem = validateImageFile(file);
      if (problem) {
        toast.error(problem);
        return;
      }
      try {
        onChoose(await readImageFile(file));
      } catch {
        toast.error("Failed to read image");
      }
    } finally {
      // Cleared either way, so the same file can be chosen again.
      input.value = "";
    }
  }

  return (
    <div className="profile-image-panel glass-panel-soft">
      <div className="avatar-tile avatar-72" aria-hidden>
        {picture ? <img src={picture} alt="" /> : <span>{initialOf(name)}</span>}
      </div>
      <div className="profile-image-text">
        <h3>Profile image</h3>
        <p>{description}</p>
        <div className="profile-image-actions">
          <Button variant="outline" size="sm" icon={<ImagePlus />} disabled={disabled} onClick={() => chooser.current?.click()}>
            {picture ? "Change Image" : "Upload Image"}
          </Button>
          {picture ? (
            <Button
              variant="ghost"
              size="sm"
              icon={<Trash2 />}
              disabled={disabled}
              onClick={() => {
                if (chooser.current) chooser.current.value = "";
                onRemove();
              }}
            >
              Remove
            </Button>
          ) : null}
        </div>
      </div>
      <input
        ref={chooser}
        type="file"
        accept={IMAGE_FILE_ACCEPT}
        hidden
        data-testid="profile-image-input"
        onChange={(event) => void chosen(event)}
      />
    </div>
  );
}
