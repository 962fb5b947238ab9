import { useEffect, useState } from "react";
import { LogOut } from "lucide-react";
import { useApp } from "../../store/AppProvider";
import { getVersion } from "../../store/shell";
import { useStoredImage } from "../pictures";

export function ProfileCard() {
  const { data, lockApp } = useApp();
  const avatar = useStoredImage(data.profile.avatarLocalPath);
  const [version, setVersion] = useState<string | null>(null);

  useEffect(() => {
    let current = true;
    getVersion().then(
      (v) => current && typeof v === "string" && setVersion(v),
      () => {},
    );
    return () => {
      current = false;
    };
  }, []);

  const name = data.profile.displayName;
  return (
    <div className="profile-card glass-panel-soft">
      <span className="profile-avatar">{avatar ? <img src={avatar} alt="" /> : (name.charAt(0) || "U").toUpperCase()}</span>
      <span className="profile-text">
        <span className="profile-name">{name || "User"}</span>
        <span className="profile-subtitle">{version ? `v${version}` : "Private workspace"}</span>
      </span>
      <button
        type="button"
        className="profile-logout"
        title="Lock & Logout"
        onClick={lockApp}
      >
        <LogOut size={15} />
        <span>Lock &amp; Logout</span>
      </button>
    </div>
  );
}
