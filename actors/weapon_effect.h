#pragma once
// A projectile thrown from the hero toward a screen edge: a sprite with a static
// physics body (tag 10, or the type itself above 4: the tornado's 40) that the
// contact handler reads as a hit. It flies for 1.2 s and then removes itself.

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace eng {
class PhysicsWorld;
}

namespace com::zelbo::glyphfury {

class WeaponEffect : public eng::Sprite {
public:
    virtual void startTo(eng::Vec2 target) = 0;
    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }

    // Attaches the weapon's body unless the sprite has one already.
    void createBody();
    void destroyBody(eng::PhysicsWorld* world);


protected:
    // The 0.2 s wait, the 1 s flight to `target`, then removal.
    void runFlight(eng::Vec2 target);
    // Spins a full turn every half second.
    void runSpin();
    // Loops the three pictures at 0.1 s each.
    void runFrames(const std::string& first, const std::string& second, const std::string& third,
                   bool fromSheet);

    // Two-phase creation of the subclasses: the picture, then the type.
    template <class T> static T* createWeapon(const std::string& picture, bool fromSheet, int weaponType) {
        auto* weapon = new T();
        if (fromSheet ? weapon->initWithSpriteFrameName(picture) : weapon->initWithFile(picture)) {
            weapon->setType(weaponType);
            weapon->autorelease();
            return weapon;
        }
        delete weapon;
        return nullptr;
    }

private:
    int type = 0;
};

} // namespace com::zelbo::glyphfury
