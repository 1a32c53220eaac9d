import { type ReactNode, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { ConfirmDialog } from "./ConfirmDialog";
import { type ConfirmOptions, FeedbackContext, type ToastTone } from "./feedbackContext";
import { toastLifetime } from "./toastLifetime";
import { type ShownToast, ToastList } from "./ToastList";
import { ToastRegion } from "./ToastRegion";

type OpenQuestion = { options: ConfirmOptions; resolve: (yes: boolean) => void };

/** Gives the application its toasts and its confirm dialog. */
export function ToastProvider({ children }: { children?: ReactNode }) {
  const [toasts, setToasts] = useState<ShownToast[]>([]);
  const [question, setQuestion] = useState<OpenQuestion | null>(null);
  const nextId = useRef(0);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const timer of pending) clearTimeout(timer);
      pending.clear();
    };
  }, []);

  const toast = useCallback((text: string, tone: ToastTone = "ok") => {
    const id = ++nextId.current;
    setToasts((list) => [...list, { id, text, tone }]);
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      setToasts((list) => list.filter((item) => item.id !== id));
    }, toastLifetime[tone]);
    timers.current.add(timer);
  }, []);

  const questionRef = useRef<OpenQuestion | null>(null);
  const confirm = useCallback((options: ConfirmOptions) => {
    // A second question while one is open answers the first with no.
    questionRef.current?.resolve(false);
    return new Promise<boolean>((resolve) => {
      const open = { options, resolve };
      questionRef.current = open;
      setQuestion(open);
    });
  }, []);

  const answer = useCallback((yes: boolean) => {
    const open = questionRef.current;
    questionRef.current = null;
    setQuestion(null);
    open?.resolve(yes);
  }, []);

  const value = useMemo(() => ({ toast, confirm }), [toast, confirm]);
  return (
    <FeedbackContext.Provider value={value}>
      {children}
      <ConfirmDialog options={question?.options ?? null} onAnswer={answer} />
      <ToastRegion>
        <ToastList toasts={toasts} />
      </ToastRegion>
    </FeedbackContext.Provider>
  );
}
