// One check and one install, each with its own subscriptions, dropped when it finishes.
import { onUpdateAvailable, onUpdateStatus, requestUpdateCheck, requestUpdateInstall, type UpdateOffer } from "../../store/updater";

// Resolves to the offered update, or null when there is none or the check failed.
export function checkForUpdate(): Promise<UpdateOffer | null> {
  return new Promise((resolve) => {
    const finish = (offer: UpdateOffer | null) => {
      stopOffer();
      stopStatus();
      resolve(offer);
    };
    const stopOffer = onUpdateAvailable((offer) => finish(offer));
    const stopStatus = onUpdateStatus((event) => {
      if (event.status === "ERROR" || event.error || event.status === "UPTODATE") finish(null);
    });
    requestUpdateCheck().catch(() => finish(null));
  });
}

// Resolves when the host reports "DONE"; rejects with the failure text otherwise.
export function installUpdate(): Promise<void> {
  return new Promise((resolve, reject) => {
    const stop = onUpdateStatus((event) => {
      if (event.status === "DONE") {
        stop();
        resolve();
      } else if (event.status === "ERROR" || event.error) {
        stop();
        reject(event.error ?? "");
      }
    });
    requestUpdateInstall().catch((error) => {
      stop();
      reject(error);
    });
  });
}
