#pragma once
// An enemy: walks from one screen edge toward the hero, shows its symbols one at a
// time above its body, and can be slowed, frozen, set on fire, spun away by the
// storm, flashed and recoloured. Its physics body sits on the body sprite, so the
// contact handler reaches the enemy as that sprite's parent.

#include <string>
#include <vector>

#include "actors/game_object.h"
#include "engine/base/ref_vector.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/sprite.h"

namespace com::zelbo::glyphfury {

class Enemy : public GameObject {
public:
    // The codes of its state, entry side (pos) and kind (type): the interface and the
    // picture names take them as the integers given here.
    enum State : int { Walking = 0, Frozen = 1, Burning = 2 };
    enum Side : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum Kind : int {
        Plain = 1,
        CoinCarrier = 2,
        FireCarrier = 3,
        IceCarrier = 4,
        SlowCarrier = 5,
        StormCarrier = 6
    };

    static Enemy* create(const std::vector<std::string>& names, int pos, int type);
    // Without a physics body (the storm's passenger), whatever the flag says.
    static Enemy* create(const std::vector<std::string>& names, int pos, int type, bool flag);

    bool init() override;
    bool init(bool flag);

    int getType() override { return type; }
    int getState() override { return state; }
    void setState(int value) override { state = value; }
    // The symbol now shown; the slashed name (kSlashed) once the enemy has no symbol at its index.
    std::string getName() override;
    void setName(std::string value) override;
    Enemy* cloning() override;
    void reset() override {}
    void destroy() override;

    virtual int getPos() const { return pos; }
    virtual void setPos(int value) { pos = static_cast<Side>(value); }
    virtual int getIndex() const { return index; }
    virtual void setIndex(int value) { index = value; }
    virtual int getType() const { return type; }
    virtual void setType(int value) { type = static_cast<Kind>(value); }
    virtual bool getIsDestroy() const { return isDestroy; }
    virtual void setIsDestroy(bool value) { isDestroy = value; }
    virtual std::vector<std::string> getNames() const { return names; }
    virtual void setNames(std::vector<std::string> value) { names = std::move(value); }

    Enemy* cloning1();

    void addEnemy();
    void setEnemy();
    void runNormalAction();
    void runNormalAnimation();
    void runSlowAction();
    void runSlowAnimation();
    void runMyAction(int seconds);
    void runIceAction();
    // A freeze that runIceAction() has scheduled and that has not happened yet will not happen.
    void cancelIceAction();
    void runFireAction();
    void RunStormAction();
    void tintTo();
    void changeColorEnemy();

    // The body now in use (null without one) and the symbol pictures, in order.
    eng::Sprite* getEnemySprite() const { return enemySprite; }
    const eng::RefVector<eng::Sprite>& getSymbolSprites() const { return symbolSprites; }

    // Seconds of one walk for this side and kind at this score, at full game speed; a walk
    // lasts 1 / PlayerSettings::pace() times as long.
    static int walkDuration(int pos, int type, int score);
    // Seconds of a slowed walk.
    static constexpr int kSlowWalk = 18;

    Enemy() = default;

private:
    static Enemy* prepare(const std::vector<std::string>& names, int pos, int type);
    static Enemy* adopt(Enemy* enemy, bool initialised);
    bool build(bool withPhysics);
    void runWalkAnimation(float secondsPerFrame);
    // The cue of the current kind (clear enemies), replacing any earlier one.
    void showCue();
    void attachBody();

    Side pos = Left;
    int index = 0;
    Kind type = Plain;
    bool isDestroy = false;
    std::vector<std::string> names;
    eng::RefVector<eng::Sprite> symbolSprites;
    eng::Sprite* enemySprite = nullptr; // a child; not owned here
    eng::RefVector<eng::SpriteFrame> walkFrames;
};

} // namespace com::zelbo::glyphfury
