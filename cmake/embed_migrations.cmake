# Embeds the schema scripts of migrations/ into corvane_ledger as a generated
# header, in file-name order: script n (counting from 1) brings the ledger to
# schema version n. Editing a script re-embeds it on the next build.
file(GLOB CORVANE_MIGRATION_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/migrations/*.sql)
list(SORT CORVANE_MIGRATION_SCRIPTS)
set(CORVANE_MIGRATIONS_HEADER ${CMAKE_BINARY_DIR}/generated/migration_scripts.h)

add_custom_command(
  OUTPUT ${CORVANE_MIGRATIONS_HEADER}
  COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${CORVANE_MIGRATIONS_HEADER}" "-DSCRIPTS=${CORVANE_MIGRATION_SCRIPTS}"
          -P ${CMAKE_SOURCE_DIR}/cmake/write_migrations_header.cmake
  DEPENDS ${CORVANE_MIGRATION_SCRIPTS} ${CMAKE_SOURCE_DIR}/cmake/write_migrations_header.cmake
  COMMENT "Embedding the ledger's migration scripts"
  VERBATIM)
target_sources(corvane_ledger PRIVATE ${CORVANE_MIGRATIONS_HEADER})
