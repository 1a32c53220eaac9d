import { QueryClient } from "@tanstack/react-query";

// The page's one query cache. Reads come from the local ledger: a failure is
// real (not a flaky network), and the page invalidates after every write, so
// no retries and no refetch on focus.
export const queryClient = new QueryClient({
  defaultOptions: {
    queries: { retry: false, refetchOnWindowFocus: false, staleTime: 30_000 },
  },
});
