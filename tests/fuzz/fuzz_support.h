// What the fuzz targets share: the reader a run fuzzes, a scratch folder,
// and the stop for an answer that breaks a reader's promise.
//
// A target that fuzzes several readers takes the one of a run from the
// environment variable CORVANE_FUZZ_READER, so that each reader runs with a
// corpus of its own; the runner script sets it (run_fuzzer.cmake).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace corvane::fuzzing {

// Stops the run when a promise does not hold: libFuzzer keeps the input and
// fails, as for a crash.
inline void check(bool holds) {
  if (!holds) __builtin_trap();
}

// CORVANE_FUZZ_READER; aborts without it.
inline std::string_view fuzzed_reader() {
  const char* reader = std::getenv("CORVANE_FUZZ_READER");
  check(reader != nullptr);
  return reader;
}

// CORVANE_FUZZ_SCRATCH, a folder of the run's own; aborts without it.
inline std::filesystem::path scratch_folder() {
  const char* folder = std::getenv("CORVANE_FUZZ_SCRATCH");
  check(folder != nullptr && std::filesystem::is_directory(folder));
  return folder;
}

}  // namespace corvane::fuzzing
