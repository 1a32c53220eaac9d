#!/usr/bin/env bash
# Runs every test runner (native ctest, page vitest, browser tests) and ends
# with one line "N passed, N failed" summing them all. Exits non-zero when any
# test failed or a runner could not run.
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
report_dir="$build_dir/test-reports"
mkdir -p "$report_dir"

passed=0
failed=0
status=0

# Every test writes under a temporary folder of this run's own and every
# process a test starts carries this run's mark, so what a test leaves
# behind is found below, and a run beside another never shares a name.
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/corvane-tests-XXXXXX")
export TMPDIR=$run_tmp CORVANE_TEST_RUN=${run_tmp##*/}

add_counts() {  # passed failed
  passed=$((passed + $1))
  failed=$((failed + $2))
}

# Runs a command in a network namespace of its own with only loopback up, so
# a test that reaches for the internet fails here as it would on an offline
# machine. A plain namespace needs root; a user namespace gives the same
# without it. Where the system allows neither, the command runs as it is.
cut_off_network() {
  local mode
  for mode in -n -rn; do
    if unshare "$mode" true 2>/dev/null; then
      unshare "$mode" -- bash -c 'ip link set lo up && exec "$@"' network-cut-off "$@"
      return
    fi
  done
  echo "note: no network namespace can be made here; the native tests run with the network" >&2
  "$@"
}

echo "== native tests (ctest, network cut off but for loopback)"
ctest_log="$report_dir/ctest.log"
cut_off_network ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee "$ctest_log"
ctest_rc=${PIPESTATUS[0]}
if line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -1); then
  ctest_failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  ctest_total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  add_counts $((ctest_total - ctest_failed)) "$ctest_failed"
elif ! grep -q 'No tests were found' "$ctest_log"; then
  status=1
fi
[[ $ctest_rc -ne 0 ]] && status=1

run_vitest() {  # label config
  local label=$1 config=$2 json="$report_dir/$1.json"
  echo "== $label (vitest)"
  rm -f "$json"
  # Vitest fails a run that finds no test files; here that is zero tests.
  npx vitest run --config "$config" --passWithNoTests --reporter=default --reporter=json --outputFile.json="$json"
  local rc=$?
  if [[ -f "$json" ]]; then
    # A test file that fails as a whole (a failed import, a failed set-up)
    # may have no failed test of its own; it counts as one failure.
    read -r p f < <(node -e '
      const r = require(process.argv[1]);
      const broken = r.testResults.filter(
        (t) => t.status === "failed" && !t.assertionResults.some((a) => a.status === "failed")).length;
      console.log(r.numPassedTests, r.numFailedTests + broken);' "$(realpath "$json")")
    add_counts "$p" "$f"
  else
    status=1
  fi
  [[ $rc -ne 0 ]] && status=1
}

# The page and browser tests find the built programs here and keep their
# screenshots with the other reports.
export CORVANE_DEVHOST="$build_dir/corvane-devhost" CORVANE_APP="$build_dir/corvane" CORVANE_REPORT_DIR="$report_dir"
run_vitest page vitest.config.ts
if [[ -f e2e/vitest.config.ts ]]; then
  run_vitest browser e2e/vitest.config.ts
fi

# Processes that carry this run's mark and outlived their runner.
left_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    grep -qxzs "CORVANE_TEST_RUN=$CORVANE_TEST_RUN" "$environ" && echo "${pid%/environ}"
  done
}

leftovers=()
mapfile -t stray < <(left_processes)
for pid in "${stray[@]}"; do
  leftovers+=("a process left running: $(ps -o args= -p "$pid" 2>/dev/null || echo "pid $pid")")
  kill -KILL "$pid" 2>/dev/null
done
mapfile -t files < <(find "$run_tmp" -mindepth 1 -maxdepth 1 -printf '%f\n')
for file in "${files[@]}"; do leftovers+=("a file left in the temporary folder: $file"); done
rm -rf "$run_tmp"
# What a test left behind fails the run as one failure.
if [[ ${#leftovers[@]} -ne 0 ]]; then
  printf 'left behind: %s\n' "${leftovers[@]}"
  add_counts 0 1
fi

if [[ $failed -ne 0 ]]; then
  [[ ${#leftovers[@]} -ne 0 ]] && echo "FAILED the run: it left ${#leftovers[@]} things behind (listed above)"
  grep -E '^[[:space:]]+[0-9]+ - .+ \(' "$ctest_log" | sed 's/^[[:space:]]*/FAILED ctest /'
  node scripts/failed-tests.mjs "$report_dir/page.json" "$report_dir/browser.json"
fi
echo "$passed passed, $failed failed"
[[ $failed -ne 0 ]] && status=1
exit $status
