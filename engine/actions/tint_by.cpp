/*
 * Shifts each colour channel by a signed share of its delta. Every update starts from the colour
 * stored by startWithTarget(), so rounding does not build up, but colour changes made by others
 * meanwhile are overwritten.
 */
#include "engine/actions/tint_by.h"

#include "engine/scene/node.h"

namespace eng {
namespace {
std::uint8_t channel(std::uint8_t start, int delta, float t) {
    const double value = start + static_cast<double>(delta) * static_cast<double>(t);
    // Negative values stop at 0 instead of wrapping: 100 with delta -200 at t = 0.75 is -50, so 0.
    if (value < 0.0) return 0;
    // The fraction is dropped, then the low 8 bits are kept: 255 with delta 255 at t = 0.5 is
    // 382.5, then 382, then 126.
    return static_cast<std::uint8_t>(static_cast<long long>(value) & 0xff);
}
} // namespace

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    auto* action = new TintBy(duration, deltaRed, deltaGreen, deltaBlue);
    action->autorelease();
    return action;
}

TintBy::TintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue)
    : _deltaRed(deltaRed), _deltaGreen(deltaGreen), _deltaBlue(deltaBlue) {
    initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getColor();
}

void TintBy::update(float t) {
    getTarget()->setColor(Color3B{channel(_start.r, _deltaRed, t), channel(_start.g, _deltaGreen, t),
                                  channel(_start.b, _deltaBlue, t)});
}

TintBy* TintBy::clone() const {
    return create(getDuration(), _deltaRed, _deltaGreen, _deltaBlue);
}
TintBy* TintBy::reverse() const {
    return create(getDuration(), -_deltaRed, -_deltaGreen, -_deltaBlue);
}

} // namespace eng
