// Room for the engine's many small objects (nodes, actions): blocks of a few fixed sizes cut
// from larger slabs, with no per-object header and no rounding past 8 bytes. A freed block
// goes back to its size's free list for the next object of that size; slabs are never given
// back. Larger objects go to the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class BlockPool {
public:
    static constexpr size_t kLargest = 256;  // bigger objects go to operator new
    static constexpr size_t kSlabBytes = 16 * 1024;

    static void* allocate(size_t bytes);
    // `bytes` as given to allocate (the sized delete of the object's own type).
    static void free(void* block, size_t bytes);

    // Blocks handed out since the program started (the allocation checks count them: an
    // object made from a free block is still an object made).
    static uint64_t blocksHandedOut();
    // Slabs made so far, all sizes (for tests).
    static size_t slabCount();
    // False in address-sanitizer builds, where every object goes to the heap on its own so
    // the sanitizer sees each one.
    static bool pools();
};

// Put in a class (and so in every class derived from it) to make its objects in the pool.
#define ENGINE_POOLED_OBJECTS                                                             \
    static void* operator new(size_t bytes) { return ::engine::BlockPool::allocate(bytes); } \
    static void operator delete(void* block, size_t bytes) {                              \
        ::engine::BlockPool::free(block, bytes);                                          \
    }

}  // namespace engine
