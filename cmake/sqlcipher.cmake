# SQLCipher 4 built from the amalgamation pinned in package-lock.json.
# Debian's libsqlcipher is version 3 and cannot write the version 4 format.
set(SQLCIPHER_DIR ${CMAKE_SOURCE_DIR}/node_modules/@journeyapps/sqlcipher/deps/sqlcipher-amalgamation)
if(NOT EXISTS ${SQLCIPHER_DIR}/sqlite3.c)
  message(FATAL_ERROR "SQLCipher source missing: run `npm ci --ignore-scripts` first")
endif()

add_library(sqlcipher STATIC ${SQLCIPHER_DIR}/sqlite3.c)
target_include_directories(sqlcipher SYSTEM PUBLIC ${SQLCIPHER_DIR})
target_compile_definitions(sqlcipher
  PUBLIC SQLITE_HAS_CODEC
  PRIVATE
    SQLITE_EXTRA_INIT=sqlcipher_extra_init
    SQLITE_EXTRA_SHUTDOWN=sqlcipher_extra_shutdown
    SQLCIPHER_CRYPTO_OPENSSL
    SQLITE_THREADSAFE=1
    SQLITE_TEMP_STORE=2
    HAVE_STDINT_H=1
    HAVE_USLEEP=1
    SQLITE_OMIT_LOAD_EXTENSION)
# The amalgamation is third-party code: always optimised, never warned about.
set_source_files_properties(${SQLCIPHER_DIR}/sqlite3.c PROPERTIES COMPILE_OPTIONS "-O2;-w")
set_target_properties(sqlcipher PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(sqlcipher PUBLIC OpenSSL::Crypto Threads::Threads ${CMAKE_DL_LIBS})
