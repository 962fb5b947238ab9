// The common course of the app-lock forms: a loading toast while the work runs, then the
// success toast, or nothing for a wrong password (the form marks its field), or the failure toast.
import { toast } from "../primitives/toasts";

export interface LockFlowToasts {
  loading: string;
  success: string;
  failure: string;
}

export type LockFlowOutcome = "done" | "wrong-password" | "failed";

// `work` answers false when the typed password was wrong, before it changed anything.
export async function runLockFlow(toasts: LockFlowToasts, work: () => Promise<boolean>): Promise<LockFlowOutcome> {
  const id = toast.loading(toasts.loading);
  try {
    const accepted = await work();
    toast.dismiss(id);
    if (!accepted) return "wrong-password";
    toast.success(toasts.success);
    return "done";
  } catch {
    toast.dismiss(id);
    toast.error(toasts.failure);
    return "failed";
  }
}
