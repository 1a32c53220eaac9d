import { errorMessage } from "../../data";
import { useSingleFlight, useToast } from "../../ui";

/**
 * The writes of a suggestion's buttons, one at a time: a second click while
 * the first write runs, or before its rows are read back, would write them
 * twice. A failure shows its text as an error toast.
 */
export function useSuggestionAction(): { run: (work: () => Promise<unknown>) => void; pending: boolean } {
  const flight = useSingleFlight();
  const toast = useToast();
  const run = (work: () => Promise<unknown>) =>
    void flight.run(async () => {
      try {
        await work();
      } catch (failure) {
        toast(errorMessage(failure), "err");
      }
    });
  return { run, pending: flight.pending };
}
