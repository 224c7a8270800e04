// Reference counting for engine objects (nodes above all). A parent retains
// its children; factories hand out "floating" objects owned by the frame's
// release queue, which lets go of them at the end of the frame unless someone
// retained them. Ref<T> is the strong handle for code that keeps an object.
#pragma once

#include <cassert>
#include <utility>
#include <vector>

namespace engine {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() { ++_refCount; }
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the release queue, which releases it at the end
    // of the frame. Returns this for chaining in factories.
    RefCounted* releaseLater();
    int referenceCount() const { return _refCount; }

private:
    int _refCount = 1;
};

// The objects whose release waits for the end of the frame; emptied by the
// stage at the end of each frame and by tests.
class ReleaseQueue {
public:
    static ReleaseQueue& shared();
    void add(RefCounted* object) { _objects.push_back(object); }
    void drain();
    bool contains(const RefCounted* object) const;

private:
    std::vector<RefCounted*> _objects;
    std::vector<RefCounted*> _batch;  // the ones being let go of now
    bool _draining = false;
};

// Strong, nullable handle.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit on purpose
    Ref(const Ref& o) : _p(o._p) { if (_p) _p->retain(); }
    Ref(Ref&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~Ref() { if (_p) _p->release(); }
    Ref& operator=(Ref o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(_p, o._p); }

private:
    T* _p = nullptr;
};

// Two-step construction: allocate, initialise, and either hand out a
// floating object or destroy it and return null when init fails.
//   return makeFloating(new Sprite, [&](Sprite* s) { return s->initWithFrame(f); });
template <typename T, typename InitFn>
T* makeFloating(T* object, InitFn&& init) {
    if (object && init(object)) {
        object->releaseLater();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
