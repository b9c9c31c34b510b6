# snagwell_embed_text(TARGET NAME FILE): compiles FILE's bytes into TARGET as
# `std::string_view Snagwell::EmbeddedText::NAME`, declared in the generated
# header "EmbeddedText/NAME.h". The header is made again whenever FILE changes.
#
# Run as a script (cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P this file), it writes the header.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" bytes HEX)
  cmake_path(GET INPUT FILENAME source)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  file(WRITE "${OUTPUT}.new"
    "// Made from ${source} at build time; edit that file instead.\n"
    "#pragma once\n\n#include <string_view>\n\n"
    "namespace Snagwell::EmbeddedText {\n\n"
    "inline constexpr char ${NAME}Bytes[] = {${bytes}'\\0'};\n"
    "inline constexpr std::string_view ${NAME}{${NAME}Bytes, sizeof(${NAME}Bytes) - 1};\n\n"
    "} // namespace Snagwell::EmbeddedText\n")
  file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.new")
  return()
endif()

set(SNAGWELL_EMBED_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(snagwell_embed_text target name file)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(header ${folder}/EmbeddedText/${name}.h)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${header} -DNAME=${name} -P ${SNAGWELL_EMBED_TEXT_SCRIPT}
    DEPENDS ${file} ${SNAGWELL_EMBED_TEXT_SCRIPT}
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
