import { useState, type ReactNode } from "react";
import { ClipboardX, MonitorOff, Timer } from "lucide-react";
import { useApp, useAppStore } from "../store/AppProvider";
import { Toggle } from "../primitives/Toggle";
import { toast } from "../primitives/toasts";
import { SecurityBlock } from "./SecurityBlock";
import { passwordExists } from "./passwordRules";
import {
  AUTO_LOCK_CHOICES,
  AUTO_LOCK_MEMBER,
  CLEAR_CLIPBOARD_CHOICES,
  CLEAR_CLIPBOARD_MEMBER,
  SCREEN_LOCK_MEMBER,
  autoLockMinutes,
  choicesWith,
  clearClipboardSeconds,
  locksWithScreen,
  type Choice,
} from "./safetySettings";

function ChoiceRow(props: { icon: ReactNode; title: string; text: string; choices: readonly Choice[]; value: number; disabled: boolean; onPick: (value: number) => void }) {
  return (
    <SecurityBlock
      icon={props.icon}
      tile="tile-primary"
      row={
        <>
          <div className="security-block-text">
            <h3>{props.title}</h3>
            <p>{props.text}</p>
          </div>
          <div className="security-block-actions control glass-inset">
            <select
              className="control-input security-choice"
              aria-label={props.title}
              value={props.value}
              disabled={props.disabled}
              onChange={(event) => props.onPick(Number(event.target.value))}
            >
              {props.choices.map((choice) => (
                <option key={choice.value} value={choice.value}>
                  {choice.label}
                </option>
              ))}
            </select>
          </div>
        </>
      }
    />
  );
}

// Copied secrets and locking when away; the lock choices only once an app password exists.
export function AwaySettings() {
  const { data, secrets } = useApp();
  const store = useAppStore();
  const [busy, setBusy] = useState(false);

  async function save(member: string, value: number | boolean) {
    setBusy(true);
    const id = toast.loading("Saving...");
    try {
      store.setData((current) => ({ ...current, settings: { ...current.settings, [member]: value } }));
      await store.save();
      toast.dismiss(id);
      toast.success("Setting saved");
    } catch {
      toast.dismiss(id);
      toast.error("Failed to save setting");
    } finally {
      setBusy(false);
    }
  }

  const clearAfter = clearClipboardSeconds(data.settings);
  const lockAfter = autoLockMinutes(data.settings);
  return (
    <>
      <ChoiceRow
        icon={<ClipboardX size={19} />}
        title="Clear copied secrets after"
        text="A copied sensitive value is removed from the clipboard if it is still there"
        choices={choicesWith(CLEAR_CLIPBOARD_CHOICES, clearAfter, "s")}
        value={clearAfter}
        disabled={busy}
        onPick={(value) => void save(CLEAR_CLIPBOARD_MEMBER, value)}
      />
      {passwordExists(secrets) ? (
        <>
          <ChoiceRow
            icon={<Timer size={19} />}
            title="Lock automatically"
            text="Without input in the window"
            choices={choicesWith(AUTO_LOCK_CHOICES, lockAfter, "min")}
            value={lockAfter}
            disabled={busy}
            onPick={(value) => void save(AUTO_LOCK_MEMBER, value)}
          />
          <SecurityBlock
            icon={<MonitorOff size={19} />}
            tile="tile-primary"
            row={
              <div className="security-block-toggle">
                <Toggle
                  checked={locksWithScreen(data.settings)}
                  disabled={busy}
                  onChange={(value) => void save(SCREEN_LOCK_MEMBER, value)}
                  label="Lock when the screen locks"
                  description="Tessera locks as soon as the desktop locks the screen."
                />
              </div>
            }
          />
        </>
      ) : null}
    </>
  );
}
