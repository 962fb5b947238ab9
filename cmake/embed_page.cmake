# Build-time script: compresses every file of the page build with the brotli CLI and writes a
# C++ table of them (path, compressed bytes, original size). Compressed copies are kept in
# WORK_DIR and redone only when their source is newer; the output is rewritten only on change.
#   cmake -DSOURCE_DIR=ui/dist -DWORK_DIR=… -DOUTPUT=…/page_files.cpp -DBROTLI=brotli -P embed_page.cmake
if(NOT EXISTS "${SOURCE_DIR}/index.html")
  message(FATAL_ERROR "The page is not built (${SOURCE_DIR}/index.html is missing): run `npm run build` in ui/ first (scripts/build.sh does).")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(SORT files)

set(arrays "")
set(entries "")
set(index 0)
foreach(relative IN LISTS files)
  set(source "${SOURCE_DIR}/${relative}")
  set(compressed "${WORK_DIR}/${relative}.br")
  if(NOT EXISTS "${compressed}" OR "${source}" IS_NEWER_THAN "${compressed}")
    get_filename_component(folder "${compressed}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND "${BROTLI}" --best --force "--output=${compressed}" "${source}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${source}")
    endif()
  endif()
  file(SIZE "${source}" original_size)
  file(READ "${compressed}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR compressed_size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char file_${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"/${relative}\", file_${index}, ${compressed_size}, ${original_size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.new" "// Generated from the page build at build time; do not edit.
#include \"shell/logic/embedded_file.hpp\"

namespace tessera::shell {

namespace {
${arrays}
const EmbeddedFile files[] = {
${entries}};
}  // namespace

std::span<const EmbeddedFile> embedded_page_files() { return files; }

}  // namespace tessera::shell
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
