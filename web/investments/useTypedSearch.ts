// A search run once typing pauses, keeping only the answer to the latest text.
import { useEffect, useState } from "react";
import { errorMessage } from "../data";

export type TypedSearch<T> = { results: T[]; searching: boolean; error: string; tooShort: boolean };

const minLength = 2;

export function useTypedSearch<T>(text: string, waitMs: number, search: ((query: string) => Promise<T[]>) | null): TypedSearch<T> {
  const query = text.trim();
  const tooShort = query.length < minLength;
  const [state, setState] = useState<Omit<TypedSearch<T>, "tooShort">>({ results: [], searching: false, error: "" });
  useEffect(() => {
    if (tooShort || !search) {
      setState({ results: [], searching: false, error: "" });
      return;
    }
    let current = true;
    setState((previous) => ({ ...previous, searching: true, error: "" }));
    const timer = window.setTimeout(() => {
      search(query).then(
        (results) => current && setState({ results, searching: false, error: "" }),
        (failure) => current && setState({ results: [], searching: false, error: errorMessage(failure) }),
      );
    }, waitMs);
    return () => {
      current = false;
      window.clearTimeout(timer);
    };
  }, [query, tooShort, waitMs, search]);
  return { ...state, tooShort };
}
