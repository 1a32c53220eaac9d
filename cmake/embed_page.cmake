# The built page (dist/, made by `npm run build:web`) compiled into the
# executables as the library corvane_page_files, which defines page_files().
#
# The build writes these files under fixed names; a file added to the page
# build must be added here too. When a page source is newer than the built
# files, the page is built again first.
set(CORVANE_PAGE_DIR ${CMAKE_SOURCE_DIR}/dist)
set(CORVANE_PAGE_FILES
  index.html
  assets/index.js
  assets/index.css
  assets/pdf.worker.min.mjs
  assets/geist-latin-wght-normal.woff2
  assets/geist-latin-ext-wght-normal.woff2
  assets/geist-mono-latin-wght-normal.woff2
  assets/geist-mono-latin-ext-wght-normal.woff2
  assets/favicon.svg
  assets/cv-mark.svg
  assets/cv-mark-white.svg)

file(GLOB_RECURSE corvane_page_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/*.ts ${CMAKE_SOURCE_DIR}/web/*.tsx ${CMAKE_SOURCE_DIR}/web/*.css
  ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER corvane_page_sources EXCLUDE REGEX "\\.test\\.tsx?$")
set(corvane_page_outputs)
foreach(file ${CORVANE_PAGE_FILES})
  list(APPEND corvane_page_outputs ${CORVANE_PAGE_DIR}/${file})
endforeach()

find_program(NPM_EXECUTABLE npm REQUIRED)
add_custom_command(
  OUTPUT ${corvane_page_outputs}
  COMMAND ${NPM_EXECUTABLE} run --silent build:web
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${corvane_page_sources} ${CMAKE_SOURCE_DIR}/index.html ${CMAKE_SOURCE_DIR}/vite.config.ts
          ${CMAKE_SOURCE_DIR}/package-lock.json
  COMMENT "Building the page"
  VERBATIM)

corvane_embed(corvane_page_files FUNCTION page_files BASE ${CORVANE_PAGE_DIR} FILES ${CORVANE_PAGE_FILES})
