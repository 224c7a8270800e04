#include "engine/core/BlockPool.h"

#include <atomic>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_OFF 1
#endif

namespace engine {

namespace {

constexpr size_t kGrain = 8;
constexpr size_t kClasses = BlockPool::kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex lock;  // objects are made on the main thread, but may be let go of elsewhere
    FreeBlock* free[kClasses] = {};
    char* cursor[kClasses] = {};  // the unused rest of each size's newest slab
    char* end[kClasses] = {};
    size_t slabs = 0;
};

Pools& slabs() {
    // Never destroyed: objects are still let go of during static teardown.
    static Pools* p = new Pools;
    return *p;
}

std::atomic<uint64_t> g_handedOut{0};

}  // namespace

void* BlockPool::allocate(size_t bytes) {
    g_handedOut.fetch_add(1, std::memory_order_relaxed);
#ifdef ENGINE_POOL_OFF
    // The address sanitizer watches each object on its own.
    return ::operator new(bytes);
#else
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const size_t k = (bytes + kGrain - 1) / kGrain - 1, size = (k + 1) * kGrain;
    Pools& p = slabs();
    std::lock_guard<std::mutex> hold(p.lock);
    if (FreeBlock* b = p.free[k]) {
        p.free[k] = b->next;
        return b;
    }
    if (p.cursor[k] == p.end[k]) {
        char* slab = static_cast<char*>(::operator new(kSlabBytes));
        p.cursor[k] = slab;
        p.end[k] = slab + kSlabBytes / size * size;
        ++p.slabs;
    }
    void* b = p.cursor[k];
    p.cursor[k] += size;
    return b;
#endif
}

void BlockPool::free(void* block, size_t bytes) {
    if (!block) return;
#ifdef ENGINE_POOL_OFF
    ::operator delete(block);
#else
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const size_t k = (bytes + kGrain - 1) / kGrain - 1;
    Pools& p = slabs();
    std::lock_guard<std::mutex> hold(p.lock);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[k];
    p.free[k] = b;
#endif
}

uint64_t BlockPool::blocksHandedOut() { return g_handedOut.load(std::memory_order_relaxed); }

bool BlockPool::pools() {
#ifdef ENGINE_POOL_OFF
    return false;
#else
    return true;
#endif
}

size_t BlockPool::slabCount() {
    Pools& p = slabs();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.slabs;
}

}  // namespace engine
