/*
 * Implements the counting and the pool that postpones a release. Pooling takes no reference of its
 * own: it passes the caller's to the pool, which gives it up in drain().
 */
#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain() on an object that was already freed");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release() called more often than retain()");
    if (--_referenceCount == 0) {
        // Nothing may touch the object's members after this.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Releasing can run destructors that pool further objects; swapping first keeps the vector
    // being iterated from growing.
    draining.swap(_objects);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace eng
