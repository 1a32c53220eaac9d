import { useState } from "react";
import { type Asset, errorMessage, type JsonObject } from "../../data";
import { saveLoanData } from "./saveLoanData";

/** Saves a change to the loan's data and hands `done` on; a failed save leaves its text in `error` for the dialog to show. */
export function useLoanDataWrite(row: Asset, onSaved: (done: string) => void) {
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const write = async (change: (stored: JsonObject) => JsonObject, done: string) => {
    setSaving(true);
    try {
      await saveLoanData(row, change);
      onSaved(done);
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setSaving(false);
    }
  };
  return { error, setError, saving, write };
}
