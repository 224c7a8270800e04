# Small helpers shared by the CMake files of each folder.

# marrowdale_folder_library(NAME DIR [DEPS...]): a static library of every
# .cpp in DIR. Sources are globbed per folder so that adding a class is adding
# a file pair, without touching any CMake file.
function(marrowdale_folder_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  # The browser build leaves out the desktop's versions of its platform seams.
  if(MARROWDALE_PLATFORM STREQUAL "web" AND MARROWDALE_DESKTOP_ONLY)
    list(REMOVE_ITEM _sources ${MARROWDALE_DESKTOP_ONLY})
  endif()
  if(NOT _sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE marrowdale_warnings)
endfunction()

# marrowdale_test_folder(NAME DIR [DEPS...]): one GoogleTest executable from
# every .cpp in DIR, registered with CTest case by case.
function(marrowdale_test_folder name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main marrowdale_warnings)
  target_compile_definitions(${name} PRIVATE
    MARROWDALE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MARROWDALE_RESOURCES_DIR="${MARROWDALE_RESOURCES_DIR}"
    MARROWDALE_BINARY="$<TARGET_FILE_DIR:${name}>/../marrowdale")
  # A case whose name ends in "_slow" (kill -9 loops, whole runs of the real program, real
  # timeouts) carries the CTest label "slow", which `make test-fast` leaves out.
  set(_env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "-*_slow"
    TEST_LIST ${name}_FAST PROPERTIES ENVIRONMENT "${_env}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "*_slow"
    TEST_LIST ${name}_SLOW PROPERTIES ENVIRONMENT "${_env}" LABELS slow)
endfunction()
