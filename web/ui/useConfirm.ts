import type { ConfirmFn } from "./feedbackContext";
import { useFeedback } from "./useFeedback";

/** `confirm({ title, body, confirm, danger })`: true when the user agrees, false otherwise. */
export function useConfirm(): ConfirmFn {
  return useFeedback().confirm;
}
