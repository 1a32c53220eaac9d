import type { ToastFn } from "./feedbackContext";
import { useFeedback } from "./useFeedback";

/** `toast(text, tone)`: a short message, "ok" (the default) or "err". */
export function useToast(): ToastFn {
  return useFeedback().toast;
}
