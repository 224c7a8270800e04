// Counts heap allocations made through operator new (every std::vector, std::string,
// std::function and node the engine makes), from any thread. Linking AllocationCounter.cpp into a
// program replaces the global operator new and delete for that program only; the game itself
// never links it. Mesa and SDL allocate with malloc in C and are not counted here, so the figure
// is the engine's own (the callgrind split counts malloc calls per library as a cross-check).
// Blocks of the engine's block pool (nodes, actions) count as allocations as well.
#pragma once

#include <cstdint>
#include <cstdio>

namespace bench {

class AllocationCounter {
public:
    // Allocations since the program started.
    static uint64_t allocations();
    static uint64_t bytes();

    // Opt-in: while recording, each allocation (any thread) also keeps its call stack, up to
    // `capacity` of them, in a buffer made here with malloc so recording adds no counted
    // allocation. `tag` labels the allocations that follow (a frame index, say).
    static void startRecording(unsigned capacity);
    static void setRecordingTag(long tag);
    static void stopRecording();
    // Writes the kept stacks, grouped by identical stack, each with its tags, symbolised with
    // addr2line when it is installed (the debug info of a RelWithDebInfo build gives file:line),
    // else with backtrace_symbols. Then forgets them.
    static void writeRecorded(FILE* out);
};

}  // namespace bench
