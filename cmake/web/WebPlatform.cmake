# The browser platform for a build configured with emcmake: the shared link settings every web
# page target takes (marrowdale::web), SQLite from the vendored amalgamation, and
# marrowdale_web_page() to turn an executable into a .js + .wasm pair beside an index.html.
# Include it before any target is made (it sets the link launcher new targets pick up).
include_guard(GLOBAL)

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR
    "The web platform is built with Emscripten. Configure with\n"
    "  emcmake cmake -S <source> -B build-web -DMARROWDALE_PLATFORM=web\n"
    "after scripts/bootstrap-web has installed it.")
endif()

get_filename_component(MARROWDALE_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

# Debian's emscripten runs its JavaScript optimiser (every link at -O1 and above) on node with
# the acorn parser from the node-acorn package, which is outside node's default module path.
# The launcher sets NODE_PATH for the link alone, so no one has to export it by hand.
find_path(MARROWDALE_NODE_MODULES_DIR acorn/package.json
  PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(MARROWDALE_NODE_MODULES_DIR)
  set(_node_path "${MARROWDALE_NODE_MODULES_DIR}")
  if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
    string(APPEND _node_path ":$ENV{NODE_PATH}")
  endif()
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${_node_path}")
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_C_LINKER_LAUNCHER})
  unset(_node_path)
else()
  message(WARNING "acorn (Debian package node-acorn) not found: optimised links will fail. "
                  "Run scripts/bootstrap-web.")
endif()

if(NOT TARGET marrowdale::sqlite3)
  add_subdirectory("${MARROWDALE_SOURCE_ROOT}/third_party/sqlite"
                   "${CMAKE_BINARY_DIR}/third_party/sqlite")
endif()

# What every page links with. Only what ships inside the toolchain: no ports can be fetched.
#   WebGL 1 through the GL ES 2 headers; html5.h input and the animation-frame loop (always
#   linked); IDBFS for the writable folder. (The game talks to Web Audio and fetch() itself;
#   a page that wants OpenAL or emscripten_fetch links -lopenal or -sFETCH=1 on its own.)
add_library(marrowdale_web INTERFACE)
add_library(marrowdale::web ALIAS marrowdale_web)
target_link_options(marrowdale_web INTERFACE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  $<$<CONFIG:Debug>:-sASSERTIONS=1>)

# marrowdale_web_page(<target> SHELL <index.html.in>)
# Makes <target> build <target>.js and <target>.wasm and writes the shell page into the same
# folder as index.html, with @MARROWDALE_WEB_SCRIPT@ replaced by the script's file name.
# (The toolchain's own .html output runs an HTML minifier Debian does not ship.)
function(marrowdale_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHELL" "")
  if(NOT arg_SHELL)
    message(FATAL_ERROR "marrowdale_web_page(${target}) needs SHELL <index.html.in>")
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_libraries(${target} PRIVATE marrowdale::web)
  get_target_property(out_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT out_dir)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(MARROWDALE_WEB_SCRIPT "${target}.js")
  configure_file("${arg_SHELL}" "${out_dir}/index.html" @ONLY)
endfunction()
