# Plays the game headless from a fresh data folder and keeps its last frame as a PNG:
#   cmake -DPROGRAM=marrowdale -DSCRATCH=DIR -DOUTPUT=shot.png -DARGS="--start match ..." -P TakeScreenshot.cmake
# Settings, state and configuration all live in SCRATCH, so the picture never depends on the
# player's own files. The game's log is shown only when the run fails.
cmake_minimum_required(VERSION 3.25)
foreach(_var PROGRAM SCRATCH OUTPUT ARGS)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "TakeScreenshot: -D${_var}=... is required")
  endif()
endforeach()

separate_arguments(_args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/data" "${SCRATCH}/state" "${SCRATCH}/config")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{LP_NUM_THREADS} 2)
set(ENV{XDG_DATA_HOME} "${SCRATCH}/data")
set(ENV{XDG_STATE_HOME} "${SCRATCH}/state")
set(ENV{XDG_CONFIG_HOME} "${SCRATCH}/config")
# In the sanitizer build the GL driver's start-up allocations count as leaks, as in
# scripts/run-tests; address and undefined-behaviour errors still fail the run.
if(NOT DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} detect_leaks=0)
endif()
execute_process(
  COMMAND "${PROGRAM}" --headless ${_args} --data-dir "${SCRATCH}/data" --screenshot "${OUTPUT}.tmp"
  WORKING_DIRECTORY "${SCRATCH}"
  RESULT_VARIABLE _status
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _out)
if(NOT _status EQUAL 0 OR NOT EXISTS "${OUTPUT}.tmp")
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "TakeScreenshot: ${PROGRAM} ${ARGS} failed (${_status}):\n${_out}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE_RECURSE "${SCRATCH}")
