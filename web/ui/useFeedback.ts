import { useContext } from "react";
import { type Feedback, FeedbackContext } from "./feedbackContext";

export function useFeedback(): Feedback {
  const feedback = useContext(FeedbackContext);
  if (!feedback) throw new Error("ToastProvider must enclose the application");
  return feedback;
}
