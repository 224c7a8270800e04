#include "engine/core/Ref.h"

#include <algorithm>

namespace engine {

void RefCounted::release() {
    assert(_refCount > 0 && "release() of an object that has no references left");
    if (--_refCount == 0) delete this;
}

RefCounted* RefCounted::releaseLater() {
    ReleaseQueue::shared().add(this);
    return this;
}

ReleaseQueue& ReleaseQueue::shared() {
    // Never destroyed: objects may still be released during static teardown.
    static ReleaseQueue* pool = new ReleaseQueue;
    return *pool;
}

void ReleaseQueue::drain() {
    // Releasing may destroy objects whose destructors releaseLater others.
    // The two buffers trade places and keep their room, so a steady frame allocates nothing.
    if (_draining) return;  // a destructor draining again: the outer loop sees the rest
    _draining = true;
    while (!_objects.empty()) {
        _batch.swap(_objects);
        for (size_t i = 0; i < _batch.size(); ++i) _batch[i]->release();
        _batch.clear();
    }
    // After letting go of a whole scene of many nodes the lists keep only a busy frame's room
    // (a 50k-sprite scene would keep 800 KB here for good); steady frames never come near it.
    constexpr size_t kKeep = 4096;
    for (std::vector<RefCounted*>* list : {&_objects, &_batch})
        if (list->capacity() > 2 * kKeep) {
            std::vector<RefCounted*>().swap(*list);
            list->reserve(kKeep);
        }
    _draining = false;
}

bool ReleaseQueue::contains(const RefCounted* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
