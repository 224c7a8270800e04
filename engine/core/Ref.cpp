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
    while (!_objects.empty()) {
        std::vector<RefCounted*> batch;
        batch.swap(_objects);
        for (RefCounted* object : batch) object->release();
    }
}

bool ReleaseQueue::contains(const RefCounted* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
