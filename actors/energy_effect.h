#pragma once
// The orb that flies from a slashed enemy to the energy bar: on arrival it adds
// five points to the bar and, from 70 on, lights the energy button.

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace eng {
class ProgressIndicator;
class Button;
} // namespace eng

namespace com::zelbo::glyphfury {

class EnergyEffect : public eng::Sprite {
public:
    // Null when "img-energy.png" cannot be loaded.
    static EnergyEffect* create();
    // The orb's picture, for a scene to hold while it may throw orbs: unused pictures
    // are dropped at each scene change, and decoding it at the first slash stalls that frame.
    static eng::RefPtr<eng::Texture> preload();
    void startTo(eng::Vec2 target, eng::ProgressIndicator* bar, eng::Button* button);

    static constexpr float kGain = 5.0f;
    static constexpr float kReady = 70.0f;

    EnergyEffect() = default;
};

} // namespace com::zelbo::glyphfury
