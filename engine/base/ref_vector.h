/*
 * A vector of raw pointers in which every stored entry accounts for one reference, so an item
 * listed twice is retained twice. Adding retains, removing releases, and moving hands the
 * references over without touching the counts. Removal takes the entry out of the vector before
 * releasing it, because the release may destroy the item and run code that looks at this list
 * again.
 */
#pragma once
// A retaining list: holds one reference to every element it contains.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace eng {

template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T*> items) {
        for (T* item : items) pushBack(item);
    }
    // The vector copy duplicates only the pointers; retainAll() then adds the references this list
    // owes for them.
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    ~RefVector() { clear(); }

    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The old items end up in `copy` and are released when it goes out of scope, after the
            // new ones were retained. Items in both lists thus survive.
            RefVector copy(other);
            std::swap(_items, copy._items);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        // Without this check, self-move would release and lose every item in clear().
        if (this != &other) {
            clear();
            _items = std::move(other._items);
            other._items.clear();
        }
        return *this;
    }

    void pushBack(T* item) {
        // Null is not accepted, as the item is dereferenced at once.
        item->retain();
        _items.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        // An index equal to size() appends; a larger one is out of bounds.
        item->retain();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void erase(std::size_t index) {
        // The index must be below size(); unlike at(), this access is not checked.
        T* item = _items[index];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Removes the first occurrence; returns whether the item was present.
    bool eraseObject(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        _items.erase(it);
        item->release();
        return true;
    }
    void clear() {
        std::vector<T*> old;
        // Leaves the list empty before the first release, so destructors that add to or search it
        // do not disturb the loop.
        old.swap(_items);
        for (T* item : old) item->release();
    }

    T* at(std::size_t index) const { return _items.at(index); }
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    bool contains(const T* item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    long indexOf(const T* item) const {
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }

    // Iterators expose the bare pointers: writing through one would bypass the reference counts,
    // and adding or removing items can invalidate them.
    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    void retainAll() {
        for (T* item : _items) item->retain();
    }
    std::vector<T*> _items;
};

} // namespace eng
