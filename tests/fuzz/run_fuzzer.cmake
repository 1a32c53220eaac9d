# Runs one reader of a fuzz target for a fixed number of inputs from a fixed
# seed (or two minutes, whichever ends first) and fails on any crash, leak,
# sanitizer report, input slower than TIMEOUT seconds or memory past 2 GB.
# It starts from the text seeds in SEEDS and, with SEED_WRITER, from the
# seeds that program writes for READER. What it finds, and the scratch folder
# a target may use, go to a fresh folder under WORK, so every run starts
# alike and nothing is written beside the seeds.
#   cmake -DFUZZER=<binary> -DREADER=<name> -DRUNS=<n> -DMAX_LEN=<bytes> -DTIMEOUT=<s>
#         -DWORK=<folder> [-DSEEDS=<folder>] [-DSEED_WRITER=<binary>] -P run_fuzzer.cmake
foreach(required FUZZER READER RUNS MAX_LEN TIMEOUT WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/scratch ${WORK}/written)
set(corpora ${WORK}/corpus)
if(DEFINED SEEDS)
  list(APPEND corpora ${SEEDS})
endif()
if(DEFINED SEED_WRITER)
  execute_process(COMMAND ${SEED_WRITER} ${READER} ${WORK}/written RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    message(FATAL_ERROR "cannot write the seeds of ${READER}")
  endif()
  list(APPEND corpora ${WORK}/written)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env CORVANE_FUZZ_READER=${READER} CORVANE_FUZZ_SCRATCH=${WORK}/scratch
          ${FUZZER} -seed=1 -runs=${RUNS} -max_total_time=120 -max_len=${MAX_LEN} -rss_limit_mb=2048
          -timeout=${TIMEOUT} -artifact_prefix=${WORK}/ ${corpora}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzz target failed on ${READER} (${result}); the input that made it fail is in ${WORK}")
endif()
