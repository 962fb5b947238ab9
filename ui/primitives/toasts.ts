// The page's toasts: bottom right, success 3000 ms, error 4000 ms, loading until dismissed.
import hotToast from "react-hot-toast";

export const SUCCESS_DURATION_MS = 3000;
export const ERROR_DURATION_MS = 4000;

export const toast = {
  success: (text: string) => hotToast.success(text, { duration: SUCCESS_DURATION_MS }),
  error: (text: string) => hotToast.error(text, { duration: ERROR_DURATION_MS }),
  loading: (text: string): string => hotToast.loading(text, { duration: Infinity }),
  dismiss: (id?: string) => hotToast.dismiss(id),
};
