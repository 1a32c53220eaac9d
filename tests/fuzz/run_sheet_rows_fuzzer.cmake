# Runs the spreadsheet fuzz target for a fixed number of inputs from a fixed
# seed (or two minutes, whichever ends first) and fails on any crash, leak or
# sanitizer report. One input may take long under the sanitizers (a sheet
# whose last cell is a million rows down answers a million rows), so the
# time-out for one input is generous. It starts from the fixture workbooks,
# their parts (unpacked here, for the inputs the target places inside the
# fixtures) and the xls Workbook streams in seeds/sheet_rows/. What it finds
# goes to a fresh folder under WORK, so every run starts alike and nothing is
# written beside the fixtures.
#   cmake -DFUZZER=<binary> -DFIXTURES=<folder> -DWORK=<folder> -P run_sheet_rows_fuzzer.cmake
foreach(required FUZZER FIXTURES WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/parts)
file(GLOB packages ${FIXTURES}/*.xlsx ${FIXTURES}/*.xlsb ${FIXTURES}/*.ods)
foreach(package ${packages})
  get_filename_component(name ${package} NAME)
  file(MAKE_DIRECTORY ${WORK}/parts/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package} WORKING_DIRECTORY ${WORK}/parts/${name}
                  RESULT_VARIABLE unpacked)
  if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${package}")
  endif()
endforeach()

execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=4000 -max_total_time=120 -max_len=65536 -rss_limit_mb=2048 -timeout=120
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${FIXTURES} ${WORK}/parts ${CMAKE_CURRENT_LIST_DIR}/seeds/sheet_rows
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzz target failed (${result}); the input that made it fail is in ${WORK}")
endif()
