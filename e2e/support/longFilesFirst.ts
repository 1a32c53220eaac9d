// The order browser test files start in. Vitest starts the largest files
// first when it has no timings of its own, as on a fresh clone; the sweep of
// every dialog is a short file that runs for ten minutes, so it started last
// and ran alone at the end of the suite. Files known to run long start first.
import { BaseSequencer, type TestSpecification } from "vitest/node";

const LONG_FILES = ["e2e/unchangedSaves.test.ts", "e2e/twoWindows.test.ts"];

const rank = (file: TestSpecification) => LONG_FILES.findIndex((name) => file.moduleId.endsWith(name));

export class LongFilesFirst extends BaseSequencer {
  override async sort(files: TestSpecification[]): Promise<TestSpecification[]> {
    const sorted = await super.sort(files);
    const long = sorted.filter((file) => rank(file) >= 0).sort((a, b) => rank(a) - rank(b));
    return [...long, ...sorted.filter((file) => rank(file) < 0)];
  }
}
