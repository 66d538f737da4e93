/*
 * A smart pointer that adds one reference while it points at an object and gives it back on reset,
 * reassignment or destruction.
 */
#pragma once
// A retaining pointer for fields that own a Ref (raw pointer fields never own).

#include <utility>

namespace eng {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds its own reference instead of adopting the caller's. An object fresh from `new`
    // therefore has a count of 2 here, and the creator's reference must still be released or
    // pooled.
    RefPtr(T* object) : _object(object) { // NOLINT(google-explicit-constructor): reads like a raw pointer
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        // The copy retains the new object before the old one is released, so self-assignment never
        // drops the count to zero.
        RefPtr copy(other);
        std::swap(_object, copy._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr moved(std::move(other));
        std::swap(_object, moved._object);
        return *this;
    }
    RefPtr& operator=(T* object) { return *this = RefPtr(object); }

    void reset() {
        // The field is null before release() runs, so a destructor that reaches back here sees an
        // empty pointer.
        if (T* old = std::exchange(_object, nullptr)) old->release();
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const T* other) const { return _object == other; }

private:
    T* _object = nullptr;
};

} // namespace eng
