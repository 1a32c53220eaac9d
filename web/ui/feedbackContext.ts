import { createContext } from "react";

export type ToastTone = "ok" | "err";
export type ToastFn = (text: string, tone?: ToastTone) => void;

export type ConfirmOptions = { title: string; body?: string; confirm?: string; danger?: boolean };
export type ConfirmFn = (options: ConfirmOptions) => Promise<boolean>;

export type Feedback = { toast: ToastFn; confirm: ConfirmFn };

export const FeedbackContext = createContext<Feedback | null>(null);
