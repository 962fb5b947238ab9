// The page's toasts: bottom right, success 3000 ms, error 4000 ms, loading until dismissed.
import { createElement } from "react";
import hotToast from "react-hot-toast";
import { ActionToastContent } from "./ActionToastContent";

export const SUCCESS_DURATION_MS = 3000;
export const ERROR_DURATION_MS = 4000;

export interface ToastAction {
  label: string;
  onClick: () => void;
}

export const toast = {
  success: (text: string) => hotToast.success(text, { duration: SUCCESS_DURATION_MS }),
  // A success toast with one button, shown for `durationMs`; the button closes it, then acts.
  successWithAction: (text: string, action: ToastAction, durationMs: number): string =>
    hotToast.success(
      (shown) =>
        createElement(ActionToastContent, {
          text,
          actionLabel: action.label,
          onAction: () => {
            hotToast.dismiss(shown.id);
            action.onClick();
          },
        }),
      { duration: durationMs },
    ),
  error: (text: string) => hotToast.error(text, { duration: ERROR_DURATION_MS }),
  loading: (text: string): string => hotToast.loading(text, { duration: Infinity }),
  dismiss: (id?: string) => hotToast.dismiss(id),
};
