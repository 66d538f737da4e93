#pragma once
// A count that stops at 0 and at its stated maximum instead of overflowing: the
// coins, item stock and scores the player keeps. It reads as a plain int, so
// scenes add, spend and compare as with any number.

#include <algorithm>

namespace com::zelbo::glyphfury {

template <int Max> class BoundedCount {
public:
    static constexpr int kMax = Max;

    constexpr BoundedCount(int value = 0) : _value(bounded(value)) {}
    constexpr operator int() const { return _value; }

    constexpr BoundedCount& operator+=(int n) {
        _value = bounded(static_cast<long long>(_value) + n);
        return *this;
    }
    constexpr BoundedCount& operator-=(int n) {
        _value = bounded(static_cast<long long>(_value) - n);
        return *this;
    }
    constexpr BoundedCount& operator++() { return *this += 1; }
    constexpr BoundedCount& operator--() { return *this -= 1; }

    static constexpr bool inRange(long long value) { return value >= 0 && value <= Max; }

private:
    static constexpr int bounded(long long value) {
        return static_cast<int>(std::clamp<long long>(value, 0, Max));
    }

    int _value;
};

using Coins = BoundedCount<999'999'999>;
using Score = BoundedCount<999'999'999>;
using ItemCount = BoundedCount<9'999>;

} // namespace com::zelbo::glyphfury
