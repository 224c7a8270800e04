#include "engine/core/Ref.h"

#include <algorithm>

namespace engine {

void RefCounted::release() {
    assert(_refCount > 0 && "release() of an object that has no references left");
    if (--_refCount == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    // Never destroyed: objects may still be released during static teardown.
    static ReleasePool* pool = new ReleasePool;
    return *pool;
}

void ReleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others.
    while (!_objects.empty()) {
        std::vector<RefCounted*> batch;
        batch.swap(_objects);
        for (RefCounted* object : batch) object->release();
    }
}

bool ReleasePool::contains(const RefCounted* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
