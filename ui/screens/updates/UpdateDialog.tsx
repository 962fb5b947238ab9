import { useEffect, useState } from "react";
import { Modal } from "../../primitives/Modal";
import { Button } from "../../primitives/Button";
import { Spinner } from "../../primitives/Spinner";
import { useApp } from "../../store/AppProvider";
import { getVersion, relaunch } from "../../store/shell";
import { onUpdateStatus, type UpdateOffer } from "../../store/updater";
import { AutomaticUpdateCheck } from "./automaticCheck";
import { checkForUpdate, installUpdate } from "./updateRequests";
import {
  TEXT,
  applyStatus,
  dismiss,
  hasNotes,
  idleState,
  installFailed,
  isWindowsUserAgent,
  offerUpdate,
  startInstall,
  type UpdateDialogState,
} from "./updateDialogState";
import "./updates.css";

// Once per page load, whatever happens to the dialog component.
let deliverOffer: (offer: UpdateOffer) => void = () => {};
let pageCheck = new AutomaticUpdateCheck(checkForUpdate, (offer) => deliverOffer(offer));

// A fresh page load, for tests.
export function resetUpdateCheck(): void {
  pageCheck = new AutomaticUpdateCheck(checkForUpdate, (offer) => deliverOffer(offer));
}

function useRunningVersion(): string {
  const [version, setVersion] = useState("");
  useEffect(() => {
    getVersion().then(
      (text) => setVersion(typeof text === "string" ? text : ""),
      () => setVersion(""),
    );
  }, []);
  return version;
}

export function UpdateDialog() {
  const { loading, data, isAppUnlocked, currentScreen } = useApp();
  const [state, setState] = useState<UpdateDialogState>(idleState);
  const runningVersion = useRunningVersion();
  const windows = isWindowsUserAgent(navigator.userAgent);

  useEffect(() => {
    deliverOffer = (offer) => setState(offerUpdate(offer));
    return () => {
      deliverOffer = () => {};
    };
  }, []);

  useEffect(() => onUpdateStatus((event) => setState((current) => applyStatus(current, event, windows))), [windows]);

  const onboardingCompleted = data.profile.onboardingCompleted === true;
  useEffect(() => {
    pageCheck.observe({ documentsLoaded: !loading, onboardingCompleted, appUnlocked: isAppUnlocked, screen: String(currentScreen) });
  }, [loading, onboardingCompleted, isAppUnlocked, currentScreen]);

  const install = async () => {
    if (!state.offer) return;
    setState(startInstall);
    try {
      await installUpdate();
      if (!windows) await relaunch();
    } catch {
      setState((current) => installFailed(current, windows));
    }
  };

  const { offer, phase, progressMessage, errorMessage } = state;
  const installing = phase === "installing";
  return (
    <Modal
      open={offer !== null}
      onClose={() => setState(dismiss)}
      title={phase === "error" ? "Update Problem" : "Update Available"}
      size="sm"
      showClose={!installing}
    >
      {offer ? (
        <div className="update-dialog">
          <div className="update-panel update-panel-info">
            <strong>Version {offer.version} is ready</strong>
            <p>{runningVersion ? `You are currently on ${runningVersion}.` : "A newer version of Tessera is available."}</p>
          </div>
          {hasNotes(offer) ? (
            <div className="update-panel update-panel-notes">
              <h3>Release notes</h3>
              <pre className="update-notes">{offer.body}</pre>
            </div>
          ) : null}
          {windows ? <div className="update-panel update-panel-warning">{TEXT.windowsWarning}</div> : null}
          {phase === "error" && errorMessage ? (
            <div className="update-panel update-panel-error" role="alert">
              {errorMessage}
            </div>
          ) : null}
          {installing ? (
            <div className="update-panel update-panel-progress" role="status">
              <Spinner />
              <span>{progressMessage || TEXT.installing}</span>
            </div>
          ) : null}
          <div className="update-actions">
            {!installing ? (
              <Button variant="ghost" onClick={() => setState(dismiss)}>
                {phase === "error" ? "Close" : "Later"}
              </Button>
            ) : null}
            <Button variant="primary" busy={installing} disabled={installing} onClick={() => void install()}>
              Install Update
            </Button>
          </div>
        </div>
      ) : null}
    </Modal>
  );
}
