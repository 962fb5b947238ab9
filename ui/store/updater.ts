// The updater's requests and host events. Results of a check or an install arrive only as
// events; the requests themselves answer at once.
import { invoke } from "./transport";
import { listen } from "./events";

export const UPDATE_AVAILABLE_EVENT = "tessera://update-available";
export const UPDATE_STATUS_EVENT = "tessera://update-status";
export const UPDATE_DOWNLOAD_PROGRESS_EVENT = "tessera://update-download-progress";

export interface UpdateOffer {
  version: string;
  date?: string;
  body?: string | null;
}

export type UpdateStatus = "PENDING" | "DOWNLOADED" | "DONE" | "UPTODATE" | "ERROR";

export interface UpdateStatusEvent {
  status: UpdateStatus;
  error?: string;
}

export const requestUpdateCheck = () => invoke<null>("shell.updater.check");
export const requestUpdateInstall = () => invoke<null>("shell.updater.install");

export const onUpdateAvailable = (handler: (offer: UpdateOffer) => void) => listen<UpdateOffer>(UPDATE_AVAILABLE_EVENT, handler);
export const onUpdateStatus = (handler: (event: UpdateStatusEvent) => void) =>
  listen<UpdateStatusEvent>(UPDATE_STATUS_EVENT, handler);
