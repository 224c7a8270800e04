# Sanitizer builds (presets "asan" and "fuzz"): AddressSanitizer and the
# UndefinedBehaviorSanitizer checks below on every target of the tree, tools
# included, so a finding anywhere stops the run with a stack trace.
#
# Checks on top of -fsanitize=undefined:
#   float-cast-overflow               a double or float that does not fit the
#                                     integer it is converted to.
#   float-divide-by-zero              gives an infinity or NaN that then spreads
#                                     silently through positions and scales;
#                                     none of our code means to divide by zero.
#   implicit-signed-integer-truncation
#                                     a silent narrowing into a smaller signed
#                                     type that changes the value.
#   implicit-unsigned-integer-truncation
#                                     the same into a smaller unsigned type.
# The truncation checks only look at conversions nobody wrote out; where we
# narrow on purpose (colour bytes, pixel sizes) the code says so with a cast,
# which they leave alone.
#
# Left out on purpose:
#   implicit-integer-sign-change      a defined conversion that the standard
#                                     library makes on purpose: copying char
#                                     bytes into a std::vector<uint8_t> (every
#                                     file read into bytes, the download's
#                                     body) trips it inside libstdc++'s own
#                                     copy templates, where no cast of ours can
#                                     say it is meant; the whole suite fails.
#   unsigned-integer-overflow         wraps by definition; libstdc++'s string
#                                     code and our random source
#                                     (engine/core/Random) rely on it.
# -fno-sanitize-recover makes every finding fatal, so CTest sees a failure.

option(MARROWDALE_SANITIZE "Build everything with ASan + UBSan (clang)" OFF)

if(MARROWDALE_SANITIZE OR MARROWDALE_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The sanitizer and fuzz builds need clang (the presets \"asan\" and "
      "\"fuzz\" set CMAKE_C_COMPILER=clang and CMAKE_CXX_COMPILER=clang++); "
      "this build uses ${CMAKE_CXX_COMPILER_ID}.")
  endif()
  set(MARROWDALE_SANITIZER_CHECKS
    address undefined float-cast-overflow float-divide-by-zero
    implicit-signed-integer-truncation implicit-unsigned-integer-truncation)
  list(JOIN MARROWDALE_SANITIZER_CHECKS "," _checks)
  set(_flags -fsanitize=${_checks} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(MARROWDALE_BUILD_FUZZ)
    # Coverage feedback for libFuzzer in every library; only the fuzz targets
    # link libFuzzer itself (-fsanitize=fuzzer, fuzz/CMakeLists.txt).
    list(PREPEND _flags -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${_flags})
  add_link_options(${_flags})
endif()
