// The built-in places the same money could have gone instead.
import type { PathChoice } from "./whatIfPath";

export type Benchmark = { key: "nifty" | "gold" | "liquid" | "fd" | "ppf" | "inflation"; button: string; choice: PathChoice };

const liquidFallback: PathChoice = { kind: "rate", label: "Liquid fund (6.5%)", rate: 0.065, compounding: "yearly" };

/** A liquid fund's scheme as a choice, named with " (Direct)" for its plan; without one, a 6.5 % yearly rate. */
export function liquidChoice(scheme: { code: string; name: string } | null): PathChoice {
  if (!scheme) return liquidFallback;
  return { kind: "mf", code: scheme.code, label: scheme.name.replace(/ - Direct Plan.*$/i, " (Direct)") };
}

export function benchmarkChoices(liquid: PathChoice, fdRate = 0.07): Benchmark[] {
  return [
    { key: "nifty", button: "Nifty 50 index", choice: { kind: "symbol", symbol: "^NSEI", label: "Nifty 50 index" } },
    { key: "gold", button: "Gold", choice: { kind: "symbol", symbol: "GOLDBEES.NS", label: "Gold (GOLDBEES)" } },
    { key: "liquid", button: "Liquid fund", choice: liquid },
    { key: "fd", button: "Fixed rate", choice: { kind: "rate", rate: fdRate, compounding: "quarterly", label: "Fixed deposit", editable: true } },
    { key: "ppf", button: "PPF 7.1%", choice: { kind: "rate", rate: 0.071, compounding: "yearly", label: "PPF", editable: true } },
    { key: "inflation", button: "Inflation 6%", choice: { kind: "rate", rate: 0.06, compounding: "yearly", label: "Inflation", editable: true } },
  ];
}
