# Included by tests/CMakeLists.txt: builds the spreadsheet fuzz target (this
# folder, a clang project of its own) with the rest of the tree and adds the
# test sheet_rows_fuzz, a short fuzzing session seeded with the fixtures.
find_program(CORVANE_CLANGXX NAMES clang++-14 clang++)
if(NOT CORVANE_CLANGXX)
  message(WARNING "clang++ not found: the spreadsheet fuzz test is left out (scripts/install-deps.sh installs it)")
  return()
endif()

include(ExternalProject)
set(sheet_fuzz_dir ${CMAKE_CURRENT_BINARY_DIR}/sheet-fuzz)
ExternalProject_Add(sheet_rows_fuzzer
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${sheet_fuzz_dir}/build
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CORVANE_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${sheet_fuzz_dir}/build/sheet_rows_fuzzer)

add_test(NAME sheet_rows_fuzz
  COMMAND ${CMAKE_COMMAND}
    -DFUZZER=${sheet_fuzz_dir}/build/sheet_rows_fuzzer
    -DFIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures/sheets
    -DWORK=${sheet_fuzz_dir}/run
    -P ${CMAKE_CURRENT_LIST_DIR}/run_sheet_rows_fuzzer.cmake)
set_tests_properties(sheet_rows_fuzz PROPERTIES TIMEOUT 600)
