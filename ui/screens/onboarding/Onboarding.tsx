import { useState, type FormEvent, type ReactNode } from "react";
import { ArrowLeft, ArrowRight, CheckCircle2, Info, KeyRound, LockKeyhole, ShieldCheck, Sparkles, User } from "lucide-react";
import { useAppStore } from "../../store/AppProvider";
import { CenteredFrame } from "../../primitives/CenteredFrame";
import { Button } from "../../primitives/Button";
import { Input } from "../../primitives/Field";
import { Toggle } from "../../primitives/Toggle";
import { toast } from "../../primitives/toasts";
import { errorText } from "../../store/errorText";
import { Logo } from "../frame/Logo";
import { ProfileImagePanel } from "../profile/ProfileImagePanel";
import { newPasswordError } from "../../protection/passwordRules";
import { NewPasswordFields, PasswordHintField } from "../../protection/NewPasswordFields";
import { runSetup } from "./runSetup";
import "./onboarding.css";

type Step = "welcome" | "name" | "lock" | "password" | "finish";

const WELCOME_DELAY_MS = 800;

function ProgressDots({ step, lockChosen }: { step: Step; lockChosen: boolean }) {
  const dots: Step[] = lockChosen ? ["welcome", "name", "lock", "password"] : ["welcome", "name", "lock"];
  return (
    <div className="progress-dots" aria-hidden>
      {dots.map((dot) => (
        <span key={dot} className={`progress-dot ${dot === step ? "is-current" : ""}`} />
      ))}
    </div>
  );
}

function StepHead({ icon, kicker, title, text }: { icon: ReactNode; kicker: string; title: string; text: string }) {
  return (
    <div className="onboarding-head">
      <span className="onboarding-step-icon tile-primary">{icon}</span>
      <p className="page-kicker">{kicker}</p>
      <h1 className="screen-heading title-display">{title}</h1>
      <p className="screen-copy">{text}</p>
    </div>
  );
}

export function Onboarding() {
  const store = useAppStore();
  const [step, setStep] = useState<Step>("welcome");
  const [displayName, setDisplayName] = useState("");
  const [image, setImage] = useState<string | null>(null);
  const [lockChosen, setLockChosen] = useState(false);
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [hint, setHint] = useState("");
  const [busy, setBusy] = useState(false);
  const [nameError, setNameError] = useState("");
  const [passwordError, setPasswordError] = useState("");

  function continueFromName(event?: FormEvent) {
    event?.preventDefault();
    if (!displayName.trim()) {
      setNameError("Display name is required");
      return;
    }
    setNameError("");
    setStep("lock");
  }

  async function setUp(withLock: boolean) {
    setBusy(true);
    setStep("finish");
    try {
      await runSetup({ displayName, image, lockChosen: withLock, password, hint }, store);
      toast.success("Welcome to Tessera!");
      await new Promise((resolve) => setTimeout(resolve, WELCOME_DELAY_MS));
      // The user has just chosen the password: the first session goes on unlocked.
      store.setAppUnlocked(true);
      store.setCurrentScreen("home");
    } catch (failure) {
      toast.error(`Setup failed: ${errorText(failure)}`);
      setStep("name");
    } finally {
      setBusy(false);
    }
  }

  function completeWithPassword(event?: FormEvent) {
    event?.preventDefault();
    if (busy) return;
    const problem = newPasswordError(password, confirmation);
    setPasswordError(problem ?? "");
    if (problem) return;
    void setUp(true);
  }

  let content: ReactNode;
  switch (step) {
    case "welcome":
      content = (
        <div className="onboarding-step onboarding-welcome animate-slide-up" key="welcome">
          <Logo size={80} className="onboarding-logo" />
          <p className="page-kicker">Welcome</p>
          <h1 className="screen-heading-lg title-display">
            Welcome to <br />
            <span className="text-gradient-premium">Tessera</span>
          </h1>
          <p className="screen-copy">Your personal link dashboard. Organize, secure, and access your favorite links with ease.</p>
          <Button size="lg" icon={<Sparkles />} onClick={() => setStep("name")} autoFocus>
            Get Started
          </Button>
        </div>
      );
      break;
    case "name":
      content = (
        <form className="onboarding-step animate-slide-up" key="name" onSubmit={continueFromName} noValidate>
          <StepHead
            icon={<User size={20} />}
            kicker="Profile"
            title="What's your name?"
            text="Your name and optional image will be shown across the app."
          />
          <ProfileImagePanel
            picture={image}
            name={displayName}
            description="Optional. You can change or remove it later from Settings."
            onChoose={setImage}
            onRemove={() => setImage(null)}
          />
          <Input
            label="Display Name"
            placeholder="Enter your name"
            autoFocus
            value={displayName}
            error={nameError}
            onChange={(event) => {
              setDisplayName(event.target.value);
              setNameError("");
            }}
          />
          <div className="onboarding-actions">
            <Button variant="secondary" icon={<ArrowLeft />} onClick={() => setStep("welcome")}>
              Back
            </Button>
            <Button type="submit" icon={<ArrowRight />}>
              Continue
            </Button>
          </div>
        </form>
      );
      break;
    case "lock":
      content = (
        <div className="onboarding-step animate-slide-up" key="lock">
          <StepHead
            icon={<ShieldCheck size={20} />}
            kicker="Security"
            title="Secure your app?"
            text="Enable a password lock that's required every time you open Tessera."
          />
          <div className="onboarding-option glass-panel-soft">
            <span className={`onboarding-option-icon ${lockChosen ? "tile-success" : "tile-primary"}`}>
              <LockKeyhole size={20} />
            </span>
            <Toggle
              checked={lockChosen}
              onChange={setLockChosen}
              label="Enable App Password Lock"
              description="You'll need to enter a password each time the app starts"
            />
          </div>
          <p className="onboarding-info">
            <Info size={15} />
            {lockChosen ? "Your password will be securely hashed using Argon2id." : "You can always enable this later in Settings."}
          </p>
          <div className="onboarding-actions">
            <Button variant="secondary" icon={<ArrowLeft />} onClick={() => setStep("name")}>
              Back
            </Button>
            {lockChosen ? (
              <Button icon={<KeyRound />} onClick={() => setStep("password")}>
                Set Password
              </Button>
            ) : (
              <Button icon={<CheckCircle2 />} onClick={() => void setUp(false)}>
                Finish Setup
              </Button>
            )}
          </div>
        </div>
      );
      break;
    case "password":
      content = (
        <form className="onboarding-step animate-slide-up" key="password" onSubmit={completeWithPassword} noValidate>
          <StepHead
            icon={<KeyRound size={20} />}
            kicker="Password"
            title="Create a password"
            text="Choose a strong password to protect your Tessera workspace."
          />
          <div className="onboarding-fields">
            <NewPasswordFields
              texts={{
                passwordLabel: "Password",
                passwordPlaceholder: "Enter password (min 4 characters)",
                confirmationLabel: "Confirm Password",
                confirmationPlaceholder: "Confirm password",
              }}
              autoFocus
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
          </div>
          <div className="onboarding-divider" />
          <PasswordHintField
            value={hint}
            onChange={setHint}
            note="This hint will be shown if you forget your password. Don't write the actual password here."
          />
          <div className="onboarding-actions">
            <Button variant="secondary" icon={<ArrowLeft />} onClick={() => setStep("lock")} disabled={busy}>
              Back
            </Button>
            <Button type="submit" busy={busy} icon={<CheckCircle2 />}>
              Complete Setup
            </Button>
          </div>
        </form>
      );
      break;
    case "finish":
      content = (
        <div className="onboarding-step onboarding-finish animate-fade-in" key="finish" aria-busy="true">
          <span className="onboarding-finish-icon tile-success">
            <CheckCircle2 size={30} />
          </span>
          <h1 className="screen-heading title-display">Setting up...</h1>
          <p className="screen-copy">Creating your Tessera workspace</p>
          <span className="spinner-ring" aria-hidden />
        </div>
      );
      break;
  }

  return (
    <div className="screen onboarding-screen">
      <CenteredFrame>
        {content}
        {step !== "finish" ? <ProgressDots step={step} lockChosen={lockChosen} /> : null}
      </CenteredFrame>
    </div>
  );
}
