// Waits until the real window shows a toast with this whole text. Toasts
// carry no role of their own: they stand in the polite live region the page
// keeps on <body> from the start (an error toast is also an alert), so each
// element inside that region is read as a candidate.
import { waitFor } from "./processes";
import type { WebDriverSession } from "./webdriver";

export const waitForToast = (session: WebDriverSession, text: string) =>
  waitFor(`the toast "${text}"`, async () =>
    (await session.execute<string[]>(`return [...document.querySelectorAll('body > [aria-live="polite"] *')].map((each) => each.textContent.trim());`)).includes(text)
      ? true
      : undefined,
  );
