// Prints each failed test of the given Vitest JSON reports on a line or two,
// so the end of a long run says what failed without scrolling back.
import { readFileSync } from "node:fs";
import { relative } from "node:path";

const plain = (text) => text.replace(/\x1b\[[0-9;]*m/g, "");
const firstLines = (text) => plain(text).split("\n").filter((line) => line.trim() !== "").slice(0, 3).join(" | ");

for (const path of process.argv.slice(2)) {
  let report;
  try {
    report = JSON.parse(readFileSync(path, "utf8"));
  } catch {
    continue;
  }
  for (const file of report.testResults) {
    const name = relative(process.cwd(), file.name);
    const failed = file.assertionResults.filter((test) => test.status === "failed");
    if (file.status === "failed" && failed.length === 0) console.log(`FAILED ${name}: ${firstLines(file.message ?? "")}`);
    for (const test of failed) {
      console.log(`FAILED ${name} > ${test.fullName}: ${firstLines((test.failureMessages ?? []).join("\n")).slice(0, 400)}`);
    }
  }
}
