/*
 * Looks keys up by address, not value, so two objects with equal numbers still rank as separate
 * keys.
 */
#include "app/screen_constants.h"

#include <algorithm>
#include <cstdint>

namespace com::zelbo {
namespace {
template <class T, std::size_t N> bool before(const std::array<const T*, N>& order, const T& a, const T& b) {
    const auto rank = [&](const T& key) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), &key) - order.begin());
    };
    const std::size_t ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    // Equal ranks mean either one listed object compared with itself, which gives false, or two
    // unlisted keys, both ranked N.
    return std::less<const T*>()(&a, &b);
}
} // namespace

bool CanonicalOrder::operator()(const eng::Size& a, const eng::Size& b) const {
    return before(kScreenSizeOrder, a, b);
}

bool CanonicalOrder::operator()(const Fraction& a, const Fraction& b) const {
    return before(kAspectRatioOrder, a, b);
}

} // namespace com::zelbo
