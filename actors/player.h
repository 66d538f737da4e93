#pragma once
// The hero in the centre of the map: idles with two frames, strikes a pose when it
// attacks, and carries the physics body that ends the run when an enemy reaches it.
// Its pictures are the image files "AniPlayer<name>-1.png" to "-3.png".

#include <string>
#include "actors/physics_tags.h"

#include "actors/game_object.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace com::zelbo::glyphfury {

class Player : public GameObject {
public:
    // `name` is the hero number in decimal.
    static Player* create(const std::string& name);
    bool init() override;

    // The attack pose for `seconds`, then the idle animation again.
    void start(float seconds);
    void animate();

    int getType() override { return tags::kHero; }
    int getState() override { return 0; }
    void setState(int) override {}
    std::string getName() override { return name; }
    void setName(std::string value) override { name = std::move(value); }
    Player* cloning() override;
    void reset() override {}
    void destroy() override;

    eng::Sprite* getPlayerSprite() const { return playerSprite; }


    Player() = default;

private:
    std::string picture(int k) const;

    eng::Sprite* playerSprite = nullptr; // a child; not owned here
    // Loaded with the hero, not at the first slash, where decoding it stalled the frame.
    eng::RefPtr<eng::Texture> attackPose;
    std::string name;
};

} // namespace com::zelbo::glyphfury
