// The fuzz targets' own checks on what a parser hands back. A broken promise
// is a crash for libFuzzer (it keeps the input), with the reason printed first.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool ok, const char* promise) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
