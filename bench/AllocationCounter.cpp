/*
 * Replaces the global operator new and delete so that each request passes through allocate(),
 * which adds to two atomic totals, offers the size to record() and then takes the memory from
 * malloc or aligned_alloc. While recording is on, record() stores only raw return addresses;
 * turning them into names waits for writeRecorded(), which can use strings and maps freely because
 * it stops recording first. The order of calls is startRecording(), setRecordingTag() as the work
 * advances, then writeRecorded(), which also releases the record array.
 */
#include "AllocationCounter.h"

#include "engine/core/BlockPool.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

// Relaxed order is enough for both: no other data depends on them, they only must not lose an
// increment. g_bytes sums the sizes as requested, before allocate() rounds them up.
std::atomic<uint64_t> g_allocations{0}, g_bytes{0};

// The recorded stacks: a malloc'd array filled through an atomic cursor, so any thread can add
// one without a lock and without operator new.
constexpr int kDepth = 28;
struct Record {
    long tag;
    std::size_t size;
    int depth;
    void* frames[kDepth];
};
std::atomic<bool> g_recording{false};
std::atomic<long> g_tag{0};
// Counts attempts, so it runs on past g_capacity when the array is full; readers must clamp it
// before using it as a length.
std::atomic<unsigned> g_next{0};
unsigned g_capacity = 0;
Record* g_records = nullptr;
// Set while this thread is inside backtrace(), so an allocation made there does not enter record()
// again. Other threads keep recording meanwhile.
thread_local bool t_inRecord = false;

void record(std::size_t size) {
    // The acquire pairs with the release store in startRecording(): a thread that sees true also
    // sees the array and capacity set before it.
    if (!g_recording.load(std::memory_order_acquire) || t_inRecord) return;
    // Each caller gets a slot of its own, so two threads do not write the same record. With a
    // capacity of 100, the 101st caller gets 100 and leaves, yet still shows in the total.
    unsigned i = g_next.fetch_add(1, std::memory_order_relaxed);
    if (i >= g_capacity) return;
    t_inRecord = true;  // backtrace may allocate the first time it runs
    Record& r = g_records[i];
    r.tag = g_tag.load(std::memory_order_relaxed);
    r.size = size;
    r.depth = backtrace(r.frames, kDepth);
    t_inRecord = false;
}

// Returns null on failure and leaves it to the calling operator to throw or pass the null on.
void* allocate(std::size_t size, std::size_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
    record(size);
    // malloc(0) may return null, which the throwing operators would take for exhausted memory.
    if (size == 0) size = 1;
    // The plain forms pass alignment 0 and so land in malloc. aligned_alloc gets a size rounded up
    // to a multiple of the alignment: 100 bytes at alignment 64 become 163 / 64 * 64 = 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

// One frame's name: addr2line on the module's offset when available (file:line from the debug
// info), else what backtrace_symbols makes of it.
std::string describe(void* address) {
    Dl_info info{};
    // addr2line reads the module's file and knows nothing of where it was loaded, hence the offset
    // from the load base: base 0x1000 and return address 0x1235 give 0x234.
    if (dladdr(address, &info) && info.dli_fname) {
        // A return address points after the call: step back into it for the right line.
        auto offset = reinterpret_cast<uintptr_t>(address) -
                      reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
        std::string command = "addr2line -Cfip -e '" + std::string(info.dli_fname) + "' 0x";
        char hex[32];
        std::snprintf(hex, sizeof hex, "%lx 2>/dev/null", static_cast<unsigned long>(offset));
        command += hex;
        if (FILE* p = popen(command.c_str(), "r")) {
            std::string text;
            char line[512];
            while (std::fgets(line, sizeof line, p)) text += line;
            int rc = pclose(p);
            while (!text.empty() && text.back() == '\n') text.pop_back();
            if (rc == 0 && !text.empty() && text.find("??") != 0) return text;
        }
    }
    char** names = backtrace_symbols(&address, 1);
    std::string text = names ? names[0] : "?";
    // The array and its strings are one malloc'd block, so a single free releases it, and only
    // after the text has been copied.
    std::free(names);
    return text;
}

}  // namespace

namespace bench {

uint64_t AllocationCounter::allocations() {
    // Nodes and actions come from the engine's block pool, which asks operator new only for
    // its slabs: its blocks count too, so a frame that makes a node is still seen.
    return g_allocations.load(std::memory_order_relaxed) + engine::BlockPool::blocksHandedOut();
}
// Pool blocks add to allocations() but not to this sum, so a frame can show allocations with zero
// bytes.
uint64_t AllocationCounter::bytes() {
    return g_bytes.load(std::memory_order_relaxed);
}

void AllocationCounter::startRecording(unsigned capacity) {
    stopRecording();
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now rather than inside the first recorded call
    // Starting again discards records that were not written out.
    std::free(g_records);
    g_records = static_cast<Record*>(std::malloc(sizeof(Record) * capacity));
    // When malloc fails the capacity becomes 0, so record() leaves at its bounds check and does
    // not touch the null array.
    g_capacity = g_records ? capacity : 0;
    g_next.store(0);
    // Must stay last: it publishes the array, capacity and cursor set above to the other threads.
    g_recording.store(true, std::memory_order_release);
}

void AllocationCounter::setRecordingTag(long tag) {
    g_tag.store(tag, std::memory_order_relaxed);
}

void AllocationCounter::stopRecording() {
    g_recording.store(false, std::memory_order_release);
}

void AllocationCounter::writeRecorded(FILE* out) {
    stopRecording();
    unsigned total = g_next.load();
    // With a capacity of 100 and 130 recorded calls, total is 130 and kept is 100.
    unsigned kept = total < g_capacity ? total : g_capacity;
    // Group identical stacks; the frames inside this file (record, allocate, new) are left out
    // when written.
    struct Group {
        std::vector<long> tags;
        std::size_t bytes = 0;
    };
    // The key is the full list of return addresses, so two call sites within one function form
    // separate groups. The output follows address order, not size or count.
    std::map<std::vector<void*>, Group> groups;
    for (unsigned i = 0; i < kept; ++i) {
        const Record& r = g_records[i];
        std::vector<void*> stack(r.frames, r.frames + r.depth);
        Group& g = groups[stack];
        g.tags.push_back(r.tag);
        g.bytes += r.size;
    }
    std::fprintf(out, "recorded allocations: %u (%u kept), %zu distinct stacks\n", total, kept,
                 groups.size());
    // Resolving a name can start a process, and stacks share many of their outer frames, so each
    // address is described once.
    std::map<void*, std::string> names;
    for (const auto& [stack, group] : groups) {
        std::fprintf(out, "\n== %zu allocation(s), %zu bytes, tags:", group.tags.size(),
                     group.bytes);
        // Prints at most 40 tags; the count in the heading still covers the whole group.
        for (std::size_t k = 0; k < group.tags.size() && k < 40; ++k)
            std::fprintf(out, " %ld", group.tags[k]);
        std::fprintf(out, "\n");
        for (void* frame : stack) {
            auto it = names.find(frame);
            if (it == names.end()) it = names.emplace(frame, describe(frame)).first;
            // This match relies on the source path from the debug info; where a name lacks it, the
            // frame is printed like the others.
            if (it->second.find("AllocationCounter.cpp") != std::string::npos) continue;
            std::fprintf(out, "    %s\n", it->second.c_str());
        }
    }
    // Only the records go: the running totals and the current tag stay as they are.
    std::free(g_records);
    g_records = nullptr;
    g_capacity = 0;
    g_next.store(0);
}

}  // namespace bench
void* operator new(std::size_t size) {
    if (void* p = allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the scalar form, which does the counting, so an array is counted once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocate(size, std::size_t(alignment))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, std::size_t(alignment));
}

void operator delete(void* p) noexcept {
    // free() takes memory from malloc and aligned_alloc alike, so the delete forms can ignore size
    // and alignment. Nothing is subtracted here: the totals only grow.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
