/*
 * Flies a turning orb to a target and, once it is there, raises a progress bar and may switch on a
 * button. create() loads the picture; startTo() then runs the endless turn beside a sequence of
 * waiting, flight, removal and credit.
 */
#include "actors/energy_effect.h"

#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/move_to.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/rotate_by.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/progress_indicator.h"
#include "engine/ui/button.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr float kTurn = 0.5f;
constexpr float kWait = 0.5f;
constexpr float kFlight = 1.0f;
constexpr const char* kPicture = "img-energy.png";
} // namespace

EnergyEffect* EnergyEffect::create() {
    auto* orb = new EnergyEffect();
    if (orb->initWithFile(kPicture)) {
        orb->autorelease();
        return orb;
    }
    delete orb;
    return nullptr;
}

// Loads the same picture name as create(), so a later orb finds it in the texture cache for as
// long as the caller keeps the returned pointer.
eng::RefPtr<eng::Texture> EnergyEffect::preload() {
    return eng::RefPtr<eng::Texture>(eng::Director::getInstance()->getTextureCache()->addImage(kPicture));
}

void EnergyEffect::startTo(eng::Vec2 target, eng::ProgressIndicator* bar, eng::Button* button) {
    runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurn, 360.0f)));
    // The bar and the button are held until the orb arrives, in case their scene goes first.
    eng::RefPtr<eng::ProgressIndicator> heldBar(bar);
    eng::RefPtr<eng::Button> heldButton(button);
    // The credit comes 0.5 + 1 = 1.5 s after the start. Its callback runs when the orb has already
    // left its parent, so it captures the two held pointers and not the orb.
    runAction(eng::Sequence::create({eng::Delay::create(kWait), eng::MoveTo::create(kFlight, target),
                                     eng::RemoveSelf::create(true), eng::Call::create([heldBar, heldButton] {
                                         if (!heldBar) return;
                                         // A bar at 65 comes to 70 and turns the button on; one at
                                         // 64 comes to 69 and does not.
                                         const float percent = heldBar->getPercentage() + kGain;
                                         eng::log("percent %f", static_cast<double>(percent));
                                         heldBar->setPercentage(percent);
                                         if (percent >= kReady && heldButton) {
                                             heldButton->setEnabled(true);
                                             heldButton->setBright(true);
                                         }
                                     })}));
}

} // namespace com::zelbo::glyphfury
