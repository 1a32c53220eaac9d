# Included by tests/CMakeLists.txt: builds the fuzz targets (this folder, a
# clang project of its own) with the rest of the tree and adds one test per
# reader, a short fuzzing session seeded with its corpus.
find_program(CORVANE_CLANGXX NAMES clang++-14 clang++)
if(NOT CORVANE_CLANGXX)
  message(WARNING "clang++ not found: the fuzz tests are left out (scripts/install-deps.sh installs it)")
  return()
endif()

include(ExternalProject)
set(fuzz_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
set(fuzz_build ${fuzz_dir}/build)
set(fuzz_targets sheet_rows_fuzzer backup_archive_fuzzer bridge_protocol_fuzzer record_readers_fuzzer
                 service_answers_fuzzer sql_json_fuzzer write_fuzz_seeds)
list(TRANSFORM fuzz_targets PREPEND ${fuzz_build}/ OUTPUT_VARIABLE fuzz_binaries)
# After corvane_ledger, whose build writes the generated migrations header.
ExternalProject_Add(corvane_fuzz
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${fuzz_build}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CORVANE_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DCORVANE_GENERATED_DIR=${CMAKE_BINARY_DIR}/generated
             -DCORVANE_SQLCIPHER_LIBRARY=$<TARGET_FILE:sqlcipher>
             -DCORVANE_SQLCIPHER_INCLUDE_DIR=${SQLCIPHER_DIR}
  DEPENDS sqlcipher corvane_ledger
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${fuzz_binaries})

add_test(NAME sheet_rows_fuzz
  COMMAND ${CMAKE_COMMAND}
    -DFUZZER=${fuzz_build}/sheet_rows_fuzzer
    -DFIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures/sheets
    -DWORK=${fuzz_dir}/run/sheet_rows
    -P ${CMAKE_CURRENT_LIST_DIR}/run_sheet_rows_fuzzer.cmake)
set_tests_properties(sheet_rows_fuzz PROPERTIES TIMEOUT 600)

# corvane_fuzz_run(<test> <target> <reader> <runs> <max len> <time-out> [seed writer])
function(corvane_fuzz_run test target reader runs max_len timeout)
  set(seeds ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/seeds/${reader})
  set(options -DFUZZER=${fuzz_build}/${target} -DREADER=${reader} -DRUNS=${runs} -DMAX_LEN=${max_len}
              -DTIMEOUT=${timeout} -DWORK=${fuzz_dir}/run/${reader})
  if(EXISTS ${seeds})
    list(APPEND options -DSEEDS=${seeds})
  endif()
  if(ARGN)
    list(APPEND options -DSEED_WRITER=${fuzz_build}/write_fuzz_seeds)
  endif()
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} ${options} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_fuzzer.cmake)
  set_tests_properties(${test} PROPERTIES TIMEOUT 600)
endfunction()

corvane_fuzz_run(backup_archive_fuzz backup_archive_fuzzer backup_archive 2000 65536 30 seeds)
corvane_fuzz_run(bridge_protocol_fuzz bridge_protocol_fuzzer bridge_protocol 10000 16384 10)
corvane_fuzz_run(vault_file_fuzz record_readers_fuzzer vault_file 10000 4096 10)
corvane_fuzz_run(manifest_fuzz record_readers_fuzzer manifest 10000 4096 10)
corvane_fuzz_run(sealed_blob_fuzz record_readers_fuzzer sealed_blob 10000 4096 10 seeds)
corvane_fuzz_run(rfc3339_fuzz record_readers_fuzzer rfc3339 10000 256 10)
corvane_fuzz_run(market_chart_fuzz service_answers_fuzzer market_chart 10000 16384 10)
corvane_fuzz_run(market_json_fuzz service_answers_fuzzer market_json 10000 16384 10)
corvane_fuzz_run(market_files_fuzz service_answers_fuzzer market_files 10000 16384 10)
corvane_fuzz_run(google_answers_fuzz service_answers_fuzzer google 10000 16384 10)
corvane_fuzz_run(sql_json_fuzz sql_json_fuzzer sql_json 10000 4096 10)
