# The browser build (emcmake cmake -S . -B build-web): the program's core
# compiled to WebAssembly -- the designs, the check with its patterns, the
# workshop writers, the tables, the dialog kit and the command line -- and
# the page around it, one file: build-web/tazu.html.  Not the POSIX
# terminal (the page feeds the keys), not the PDF module.
#
# TAZU_PUGIXML_SOURCE: the folder of Debian's pugixml source package (its
# src/pugixml.cpp), which scripts/web-sources.sh unpacks: the Debian
# package for development ships the header and a library for this machine
# only.

# Fast over small: MinSizeRel makes the wasm a quarter smaller (1.1 MB
# against 1.4 MB) but its runs, the page's start among them, take half as
# long again or twice as long.
if(NOT CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

set(TAZU_PUGIXML_SOURCE "${CMAKE_BINARY_DIR}/sources/pugixml" CACHE PATH
    "pugixml source (scripts/web-sources.sh)")
if(NOT EXISTS "${TAZU_PUGIXML_SOURCE}/src/pugixml.cpp")
  message(FATAL_ERROR "no pugixml source in ${TAZU_PUGIXML_SOURCE}: run scripts/web-sources.sh ${CMAKE_BINARY_DIR}")
endif()

# emscripten's JavaScript steps need Debian's node modules (acorn), which a
# node from elsewhere does not look for.
if(EXISTS /usr/share/nodejs)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Werror -fexceptions)
add_link_options(-fexceptions)
include_directories(${CMAKE_SOURCE_DIR})

# The libraries that are headers alone, from the system's include folder
# one folder each (the whole of /usr/include would put the system's C
# library before emscripten's).
set(TAZU_WEB_INCLUDE "${CMAKE_BINARY_DIR}/include")
file(MAKE_DIRECTORY "${TAZU_WEB_INCLUDE}")
foreach(lib nlohmann CLI)
  if(NOT EXISTS "${TAZU_WEB_INCLUDE}/${lib}")
    file(CREATE_LINK /usr/include/${lib} "${TAZU_WEB_INCLUDE}/${lib}" SYMBOLIC)
  endif()
endforeach()

add_library(tazu_web_pugixml STATIC "${TAZU_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(tazu_web_pugixml SYSTEM PUBLIC "${TAZU_PUGIXML_SOURCE}/src")
target_compile_options(tazu_web_pugixml PRIVATE -w)
# The same for the form's program, with WebAssembly's own exceptions.
add_library(tazu_form_pugixml STATIC "${TAZU_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(tazu_form_pugixml SYSTEM PUBLIC "${TAZU_PUGIXML_SOURCE}/src")
target_compile_options(tazu_form_pugixml PRIVATE -w -fwasm-exceptions)

file(GLOB TAZU_WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tables/*.cpp
  ${CMAKE_SOURCE_DIR}/printers/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_SOURCE_DIR}/designs/*.cpp
  ${CMAKE_SOURCE_DIR}/designs/horn/*.cpp
  ${CMAKE_SOURCE_DIR}/check/*.cpp
  ${CMAKE_SOURCE_DIR}/sim/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp)
# The PDF pages (cairo, pango, qpdf), the terminal of a POSIX system and
# the two mains of the program stay out; the page has its own main and
# terminal.
list(FILTER TAZU_WEB_SOURCES EXCLUDE REGEX
     "/printers/pdf_[a-z]*\\.cpp$|/platform/term_input\\.cpp$|/app/(main|start)\\.cpp$")

# Small over fast where a change of an input waits little or not at all on
# the code: the dialogs and the console, the simulation's models (verify),
# the workshop writers and drawings (made after the figures are shown), the
# command line's table (CLI11's templates, the largest part).  The designs,
# check and patterns stay fast; the wasm stays under 1.5 MB.
set(TAZU_WEB_SMALL ${TAZU_WEB_SOURCES})
list(FILTER TAZU_WEB_SMALL INCLUDE REGEX
     "/(shell|platform|sim|printers)/|/app/(menu|cli|cli_verify|page)\\.cpp$|/designs/(templates|solids)\\.cpp$")
set_source_files_properties(${TAZU_WEB_SMALL} PROPERTIES COMPILE_OPTIONS -Os)

# The core compiled twice: for the form (tazu_core) with WebAssembly's own
# exceptions (-fwasm-exceptions: its runs take half as long, its code a
# fifth less, as no call goes through the glue's try and catch), and for
# the console (tazu_console_core), whose dialogs wait for keys: emscripten's
# Asyncify, which doubles the code and takes no such exceptions, in that one
# alone, with the glue's (-fexceptions).
add_library(tazu_web_objects OBJECT ${TAZU_WEB_SOURCES})
target_include_directories(tazu_web_objects SYSTEM PRIVATE "${TAZU_WEB_INCLUDE}"
                           "${TAZU_PUGIXML_SOURCE}/src")
add_library(tazu_form_objects OBJECT ${TAZU_WEB_SOURCES})
target_include_directories(tazu_form_objects SYSTEM PRIVATE "${TAZU_WEB_INCLUDE}"
                           "${TAZU_PUGIXML_SOURCE}/src")
target_compile_options(tazu_form_objects PRIVATE -fwasm-exceptions)
set(TAZU_WEB_EXPORTS
    _main _tazu_commands _tazu_run _tazu_out _tazu_err _tazu_file_count _tazu_file_name
    _tazu_file_data _tazu_file_size _tazu_console _tazu_sheets)
list(JOIN TAZU_WEB_EXPORTS "," TAZU_WEB_EXPORT_LIST)
add_executable(tazu_core $<TARGET_OBJECTS:tazu_form_objects>)
target_link_libraries(tazu_core PRIVATE tazu_form_pugixml)
add_executable(tazu_console_core $<TARGET_OBJECTS:tazu_web_objects>)
target_link_libraries(tazu_console_core PRIVATE tazu_web_pugixml)
foreach(core tazu_core tazu_console_core)
  target_link_options(${core} PRIVATE
    -sMODULARIZE=1
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web,node
    -sEXPORTED_FUNCTIONS=${TAZU_WEB_EXPORT_LIST}
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,HEAPU8")
  set_target_properties(${core} PROPERTIES SUFFIX ".js")
endforeach()
# The form's WebAssembly beside its glue, for the page to carry and compile
# while it reads the rest; the console's inside its glue (-sSINGLE_FILE).
target_link_options(tazu_core PRIVATE -fwasm-exceptions -sEXPORT_NAME=TazuCore)
target_link_options(tazu_console_core PRIVATE -sEXPORT_NAME=TazuConsoleCore -sSINGLE_FILE=1 -sASYNCIFY=1
                    "-sASYNCIFY_IMPORTS=[page_next_byte]")

# The page: page.html with the program and the scripts inlined.
file(GLOB TAZU_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.js
     ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.mjs)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/tazu.html
  COMMAND node ${CMAKE_SOURCE_DIR}/web/assemble.mjs $<TARGET_FILE:tazu_core>
          $<TARGET_FILE:tazu_console_core> ${CMAKE_BINARY_DIR}/tazu.html
  DEPENDS tazu_core tazu_console_core ${TAZU_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/web/package-lock.json
  COMMENT "Putting the page together: tazu.html")
add_custom_target(tazu_page ALL DEPENDS ${CMAKE_BINARY_DIR}/tazu.html)
