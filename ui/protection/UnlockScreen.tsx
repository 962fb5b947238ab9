import { useState, type FormEvent } from "react";
import { ArrowRight, KeyRound, Layers, LockKeyhole, Unlock } from "lucide-react";
import { useApp } from "../store/AppProvider";
import { CenteredFrame } from "../primitives/CenteredFrame";
import { Button } from "../primitives/Button";
import { Input } from "../primitives/Field";
import { toast } from "../primitives/toasts";
import { ResourceLinkChips } from "../screens/settings/ResourceLinkChips";
import { errorText } from "../store/errorText";
import { Logo } from "../screens/frame/Logo";
import { checkPassword, isEmptyEntry, passwordExists } from "./passwordRules";
import { UnlockRecoveryPanel } from "./UnlockRecoveryPanel";
import "./protection.css";

function SidePanel() {
  return (
    <div className="unlock-side">
      <div className="unlock-brand">
        <Logo size={44} />
        <div>
          <p className="page-kicker">Created by Ombrel</p>
          <p className="unlock-brand-name">Tessera</p>
        </div>
      </div>
      <div className="unlock-side-intro">
        <h2 className="screen-heading title-display">Calm links. Locked down.</h2>
        <p className="screen-copy">
          Launch access, protected categories, and sensitive fields all stay inside a single focused desktop workspace.
        </p>
      </div>
      <div className="unlock-cards">
        <div className="unlock-card glass-panel-soft">
          <span className="unlock-card-icon tile-primary">
            <KeyRound size={18} />
          </span>
          <div>
            <h3>Single password flow</h3>
            <p>One shared password secures app launch and protected categories.</p>
          </div>
        </div>
        <div className="unlock-card glass-panel-soft">
          <span className="unlock-card-icon tile-success">
            <Layers size={18} />
          </span>
          <div>
            <h3>Session-based unlocks</h3>
            <p>Unlocked categories stay available only for the current session, not the whole workspace view.</p>
          </div>
        </div>
      </div>
      <div className="unlock-side-footer">
        <p>Tessera is created by Ombrel and keeps private resources behind the same focused desktop workflow.</p>
        <ResourceLinkChips />
      </div>
    </div>
  );
}

function welcomeTitle(displayName: string) {
  return displayName ? `Welcome back, ${displayName}` : "Welcome back";
}

function PasswordUnlock() {
  const { secrets, data, setAppUnlocked, setCurrentScreen } = useApp();
  const [password, setPassword] = useState("");
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const [recoveryOpen, setRecoveryOpen] = useState(false);

  async function unlock(event?: FormEvent) {
    event?.preventDefault();
    if (busy) return;
    if (isEmptyEntry(password)) {
      setError("Please enter your password");
      return;
    }
    setBusy(true);
    setError("");
    try {
      if (await checkPassword(password, secrets)) {
        setAppUnlocked(true);
        setCurrentScreen("home");
      } else {
        setError("Incorrect password. Please try again.");
        setPassword("");
      }
    } catch (failure) {
      toast.error(`Verification failed: ${errorText(failure)}`);
    } finally {
      setBusy(false);
    }
  }

  return (
    <>
      <div className="unlock-head">
        <div className="unlock-head-logo">
          <Logo size={52} />
          <span className="unlock-head-badge">
            <LockKeyhole size={13} />
          </span>
        </div>
        <p className="page-kicker">Unlock workspace</p>
        <h1 className="screen-heading-lg title-display">{welcomeTitle(data.profile.displayName)}</h1>
        <p className="screen-copy">Enter your password to unlock Tessera and restore access to protected categories.</p>
      </div>
      <form className="unlock-form" onSubmit={unlock} noValidate>
        <Input
          type="password"
          placeholder="Enter password"
          aria-label="Password"
          autoFocus
          value={password}
          error={error}
          icon={<KeyRound />}
          onChange={(event) => {
            setPassword(event.target.value);
            setError("");
          }}
        />
        <Button type="submit" size="lg" fullWidth busy={busy} icon={<Unlock />}>
          Unlock
        </Button>
      </form>
      {recoveryOpen ? (
        <UnlockRecoveryPanel secrets={secrets} onClose={() => setRecoveryOpen(false)} />
      ) : (
        <button type="button" className="link-button unlock-forgot" onClick={() => setRecoveryOpen(true)}>
          Forgot password?
        </button>
      )}
    </>
  );
}

function ContinueWithoutPassword() {
  const { data, setAppUnlocked, setCurrentScreen } = useApp();
  return (
    <>
      <div className="unlock-head">
        <div className="unlock-head-logo">
          <Logo size={52} />
        </div>
        <p className="page-kicker">Ready to continue</p>
        <h1 className="screen-heading-lg title-display">{welcomeTitle(data.profile.displayName)}</h1>
        <p className="screen-copy">Your personal link dashboard is ready. Open the workspace and pick up where you left off.</p>
      </div>
      <Button
        size="lg"
        fullWidth
        icon={<ArrowRight />}
        autoFocus
        onClick={() => {
          setAppUnlocked(true);
          setCurrentScreen("home");
        }}
      >
        Continue
      </Button>
    </>
  );
}

export function UnlockScreen() {
  const { secrets } = useApp();
  return (
    <div className="screen unlock-screen">
      <CenteredFrame side={<SidePanel />}>{passwordExists(secrets) ? <PasswordUnlock /> : <ContinueWithoutPassword />}</CenteredFrame>
    </div>
  );
}
