/*
 * Plays the refusal sound and swings a node sideways and back, and separately gives a buy button
 * its not-for-sale look. The two functions share no state; the tag on the running action tells a
 * second refusal that a shake is already under way.
 */
#include "screens/refusal.h"

#include <cstdint>

#include "engine/actions/move_by.h"
#include "engine/actions/place.h"
#include "engine/actions/sequence.h"
#include "engine/scene/node.h"
#include "engine/ui/widget.h"
#include "state/lib.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr int kShakeTag = 0x5a4b;
constexpr float kSwing = 10.0f; // design units
constexpr float kStep = 0.04f;  // seconds per quarter swing
constexpr std::uint8_t kFaded = 110;
} // namespace

void refuse(eng::Node* shaken) {
    Lib::shared()->playEffect(kRefusedSound);
    if (!shaken || shaken->getActionByTag(kShakeTag)) return;
    // The moves cancel out: +10, -20, +20, -10, in 0.04 + 0.08 + 0.08 + 0.04 = 0.24 seconds. Place
    // then restores the position read before the start, so no rounding is left behind.
    eng::Action* shake = eng::Sequence::create({
        eng::MoveBy::create(kStep, eng::Vec2(kSwing, 0)),
        eng::MoveBy::create(2 * kStep, eng::Vec2(-2 * kSwing, 0)),
        eng::MoveBy::create(2 * kStep, eng::Vec2(2 * kSwing, 0)),
        eng::MoveBy::create(kStep, eng::Vec2(-kSwing, 0)),
        eng::Place::create(shaken->getPosition()),
    });
    shake->setTag(kShakeTag);
    shaken->runAction(shake);
}

void showNotForSale(eng::Widget* buyButton) {
    if (!buyButton) return;
    buyButton->setEnabled(false);
    buyButton->setBright(false);
    buyButton->setOpacity(kFaded);
}

} // namespace com::zelbo::glyphfury
