import { Button } from "../../ui";
import type { Benchmark } from "./benchmarkChoices";

/** One pressed-or-not button per built-in comparison. */
export function BenchmarkButtons({ benchmarks, chosen, onToggle }: { benchmarks: readonly Benchmark[]; chosen: readonly (string | null)[]; onToggle: (benchmark: Benchmark) => void }) {
  return (
    <>
      {benchmarks.map((benchmark) => {
        const pressed = chosen.includes(benchmark.key);
        return (
          <Button key={benchmark.key} size="sm" variant={pressed ? "primary" : "secondary"} aria-pressed={pressed} onClick={() => onToggle(benchmark)}>
            {benchmark.button}
          </Button>
        );
      })}
    </>
  );
}
