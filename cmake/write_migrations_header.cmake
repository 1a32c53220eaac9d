# Run at build time by embed_migrations.cmake: writes OUTPUT, a header with
# the texts of SCRIPTS (a list of .sql files, already in order) as raw string
# literals.
set(delimiter "corvane_sql")
set(body "")
foreach(script IN LISTS SCRIPTS)
  file(READ ${script} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${script} contains the literal delimiter )${delimiter}\"")
  endif()
  get_filename_component(name ${script} NAME)
  string(APPEND body "    // ${name}\n    R\"${delimiter}(${text})${delimiter}\",\n")
endforeach()
list(LENGTH SCRIPTS count)
set(content "// Generated from migrations/*.sql by cmake/write_migrations_header.cmake; do not edit.
#pragma once

#include <array>
#include <string_view>

namespace corvane::generated {

inline constexpr std::array<std::string_view, ${count}> kMigrationScripts = {
${body}};

}  // namespace corvane::generated
")
# Rewritten only when it changes, so a re-run does not rebuild its users.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
  if(previous STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${content}")
