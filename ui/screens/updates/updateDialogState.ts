// The update dialog's state and its transitions, apart from React.
import type { UpdateOffer, UpdateStatusEvent } from "../../store/updater";

export type UpdatePhase = "idle" | "available" | "installing" | "error";

export interface UpdateDialogState {
  offer: UpdateOffer | null;
  phase: UpdatePhase;
  progressMessage: string;
  errorMessage: string;
}

export const TEXT = {
  downloading: "Downloading and preparing the update...",
  preparing: "Preparing the installer...",
  installing: "Installing update...",
  doneWindows: "Installer is ready. Windows may request confirmation next.",
  doneOther: "Update installed. Restarting...",
  statusErrorFallback: "The update could not be installed.",
  installFailedWindows:
    "The update installer was blocked or cancelled. If Windows shows a security prompt, approve it to continue. If you cancel it, reopen Tessera and try again.",
  installFailedOther: "The update could not be installed. Please try again.",
  windowsWarning:
    "Windows may still show a security or UAC prompt while the installer starts. Updates can still install without a trusted certificate, but that warning only goes away after release builds are signed with a trusted Windows code-signing certificate.",
} as const;

export const idleState: UpdateDialogState = { offer: null, phase: "idle", progressMessage: "", errorMessage: "" };

export function isWindowsUserAgent(userAgent: string): boolean {
  return userAgent.toLowerCase().includes("windows");
}

export function offerUpdate(offer: UpdateOffer): UpdateDialogState {
  return { offer, phase: "available", progressMessage: "", errorMessage: "" };
}

// The dialog's listener, for every status event of the page's life.
export function applyStatus(state: UpdateDialogState, event: UpdateStatusEvent, windows: boolean): UpdateDialogState {
  switch (event.status) {
    case "PENDING":
      return { ...state, phase: "installing", progressMessage: TEXT.downloading };
    case "DONE":
      return { ...state, progressMessage: windows ? TEXT.doneWindows : TEXT.doneOther };
    case "ERROR":
      return { ...state, phase: "error", errorMessage: event.error || TEXT.statusErrorFallback, progressMessage: "" };
    default:
      return state;
  }
}

export function startInstall(state: UpdateDialogState): UpdateDialogState {
  return { ...state, phase: "installing", progressMessage: TEXT.preparing, errorMessage: "" };
}

export function installFailed(state: UpdateDialogState, windows: boolean): UpdateDialogState {
  return {
    ...state,
    phase: "error",
    progressMessage: "",
    errorMessage: windows ? TEXT.installFailedWindows : TEXT.installFailedOther,
  };
}

// "Later", "Close", the close button and the dialog's own gestures: not while installing.
export function dismiss(state: UpdateDialogState): UpdateDialogState {
  return state.phase === "installing" ? state : idleState;
}

export function hasNotes(offer: UpdateOffer | null): boolean {
  return typeof offer?.body === "string" && offer.body.length > 0;
}
