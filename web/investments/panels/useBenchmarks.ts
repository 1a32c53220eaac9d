import { useQuery } from "@tanstack/react-query";
import { queryKeys } from "../../app";
import { type Benchmark, benchmarkChoices, liquidChoice } from "./benchmarkChoices";
import { liquidFundScheme } from "./liquidFund";

/** The built-in comparisons, the liquid fund looked up once; a failed lookup falls back to a rate. */
export function useBenchmarks(fdRate = 0.07): Benchmark[] {
  const liquid = useQuery({ queryKey: queryKeys.liquidFund, queryFn: liquidFundScheme, staleTime: Infinity, retry: false });
  return benchmarkChoices(liquidChoice(liquid.data ?? null), fdRate);
}
