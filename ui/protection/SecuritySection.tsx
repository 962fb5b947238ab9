import { useState } from "react";
import { KeyRound, LockKeyhole, LockKeyholeOpen, ShieldQuestion } from "lucide-react";
import { useApp } from "../store/AppProvider";
import { Button } from "../primitives/Button";
import { ConfirmModal } from "../primitives/ConfirmModal";
import { SectionHeader } from "../screens/settings/SectionHeader";
import { ChangeForm, DisableForm, EnableForm } from "./AppLockForms";
import { SettingsRecoveryPanel } from "./SettingsRecoveryPanel";
import { SearchSensitiveSwitch } from "./SearchSensitiveSwitch";
import { AwaySettings } from "./AwaySettings";
import { SecurityBlock } from "./SecurityBlock";
import { lockApplies } from "./passwordRules";
import { offersCategoryLockRecovery } from "./recoveryClues";
import "./protection.css";

type OpenForm = "enable" | "change" | "disable" | "recovery" | null;

export function SecuritySection() {
  const { secrets, data } = useApp();
  const [open, setOpen] = useState<OpenForm>(null);
  const [confirmingDisable, setConfirmingDisable] = useState(false);
  const applies = lockApplies(secrets);
  const showRecoveryRow = offersCategoryLockRecovery(secrets, data.categories);
  const toggle = (form: OpenForm) => setOpen((current) => (current === form ? null : form));
  const close = () => setOpen(null);

  return (
    <div className="settings-section">
      <SectionHeader kicker="Security" title="Security" text="App lock, passwords, and sensitive data" />

      <SecurityBlock
        icon={applies ? <LockKeyhole size={19} /> : <LockKeyholeOpen size={19} />}
        tile={applies ? "tile-success" : "tile-primary"}
        row={
          <>
            <div className="security-block-text">
              <h3>App Lock {applies ? "(Enabled)" : "(Disabled)"}</h3>
              <p>{applies ? "Password is required on every app launch" : "App opens without a password"}</p>
            </div>
            <div className="security-block-actions">
              {applies ? (
                <>
                  <Button variant="outline" size="sm" icon={<KeyRound />} onClick={() => toggle("change")}>
                    Change
                  </Button>
                  <Button variant="danger" size="sm" onClick={() => setConfirmingDisable(true)}>
                    Disable
                  </Button>
                </>
              ) : (
                <Button size="sm" icon={<LockKeyhole />} onClick={() => toggle("enable")}>
                  Enable
                </Button>
              )}
            </div>
          </>
        }
      >
        {open === "enable" && !applies ? <EnableForm onDone={close} /> : null}
        {open === "change" && applies ? <ChangeForm onDone={close} /> : null}
        {open === "disable" && applies ? <DisableForm onDone={close} /> : null}
      </SecurityBlock>

      {showRecoveryRow ? (
        <SecurityBlock
          icon={<ShieldQuestion size={19} />}
          tile="tile-warning"
          row={
            <>
              <div className="security-block-text">
                <h3>Forgot Password?</h3>
                <p>You have locked categories but the app lock is not enabled</p>
              </div>
              {open !== "recovery" ? (
                <div className="security-block-actions">
                  <Button variant="outline" size="sm" onClick={() => setOpen("recovery")}>
                    Forgot Password
                  </Button>
                </div>
              ) : null}
            </>
          }
        >
          {open === "recovery" ? <SettingsRecoveryPanel secrets={secrets} onClose={close} /> : null}
        </SecurityBlock>
      ) : null}

      <SearchSensitiveSwitch />
      <AwaySettings />

      <ConfirmModal
        open={confirmingDisable}
        onClose={() => setConfirmingDisable(false)}
        onConfirm={() => {
          setConfirmingDisable(false);
          setOpen("disable");
        }}
        title="Disable App Lock"
        message="Are you sure you want to disable the app lock? Anyone with access to your device will be able to open Tessera without a password."
        confirmLabel="Continue"
        variant="danger"
      />
    </div>
  );
}
