import { useState } from "react";
import { Search } from "lucide-react";
import { useApp, useAppStore } from "../store/AppProvider";
import { Toggle } from "../primitives/Toggle";
import { toast } from "../primitives/toasts";
import { SecurityBlock } from "./SecurityBlock";

export function SearchSensitiveSwitch() {
  const { data } = useApp();
  const store = useAppStore();
  const [busy, setBusy] = useState(false);

  async function flip(enabled: boolean) {
    setBusy(true);
    const id = toast.loading("Saving...");
    try {
      store.setData((current) => ({ ...current, settings: { ...current.settings, searchSensitiveEnabled: enabled } }));
      await store.save();
      toast.dismiss(id);
      toast.success(enabled ? "Sensitive values searchable" : "Sensitive values hidden from search");
    } catch {
      toast.dismiss(id);
      toast.error("Failed to save setting");
    } finally {
      setBusy(false);
    }
  }

  return (
    <SecurityBlock
      icon={<Search size={19} />}
      tile="tile-primary"
      row={
        <div className="security-block-toggle">
          <Toggle
            checked={data.settings.searchSensitiveEnabled === true}
            disabled={busy}
            onChange={(value) => void flip(value)}
            label="Search Sensitive Values"
            description="When enabled, extra field sensitive values are included in search results. Off by default."
          />
        </div>
      }
    >
      <p className="security-note">Sensitive values are always encrypted at rest regardless of this setting.</p>
    </SecurityBlock>
  );
}
