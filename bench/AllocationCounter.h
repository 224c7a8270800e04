// Counts heap allocations made through operator new (every std::vector, std::string,
// std::function and node the engine makes), from any thread. Linking AllocationCounter.cpp into a
// program replaces the global operator new and delete for that program only; the game itself
// never links it. Mesa and SDL allocate with malloc in C and are not counted here, so the figure
// is the engine's own (the callgrind split counts malloc calls per library as a cross-check).
#pragma once

#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    // Allocations since the program started.
    static uint64_t allocations();
    static uint64_t bytes();
};

}  // namespace bench
