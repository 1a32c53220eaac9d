import type { ToastTone } from "./feedbackContext";

/** How long a toast stays: errors twice as long, to be read. */
export const toastLifetime: Record<ToastTone, number> = { ok: 3_500, err: 7_000 };
