#pragma once
// An enemy: walks from one screen edge toward the hero, shows its symbols one at a
// time above its body, and can be slowed, frozen, set on fire, spun away by the
// storm, flashed and recoloured. Its physics body sits on the body sprite, so the
// contact handler reaches the enemy as that sprite's parent.
//
// Codes: state 0 walking, 1 frozen, 2 burning; pos 0 left, 1 right, 2 top,
// 3 bottom; type 1 plain, 2 coin carrier, 3 to 6 item carriers.

#include <string>
#include <vector>

#include "actors/game_object.h"
#include "engine/base/ref_vector.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/sprite.h"

namespace com::zelbo::glyphfury {

class Enemy : public GameObject {
public:
    static Enemy* create(const std::vector<std::string>& names, int pos, int type);
    // Without a physics body (the storm's passenger), whatever the flag says.
    static Enemy* create(const std::vector<std::string>& names, int pos, int type, bool flag);

    bool init() override;
    bool init(bool flag);

    int getType() override { return type; }
    int getState() override { return state; }
    void setState(int value) override { state = value; }
    // The symbol now shown; "moved" once the enemy has no symbol at its index.
    std::string getName() override;
    void setName(std::string value) override;
    Enemy* cloning() override;
    void reset() override {}
    void destroy() override;

    virtual int getPos() const { return pos; }
    virtual void setPos(int value) { pos = value; }
    virtual int getIndex() const { return index; }
    virtual void setIndex(int value) { index = value; }
    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }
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

    // Seconds of one walk for this side and kind at this score.
    static int walkDuration(int pos, int type, int score);
    // Seconds of a slowed walk.
    static constexpr int kSlowWalk = 18;

    Enemy() = default;

private:
    static Enemy* prepare(const std::vector<std::string>& names, int pos, int type);
    static Enemy* adopt(Enemy* enemy, bool initialised);
    bool build(bool withPhysics);
    void runWalkAnimation(float secondsPerFrame);
    void attachBody();

    int pos = 0;
    int index = 0;
    int type = 1;
    bool isDestroy = false;
    std::vector<std::string> names;
    eng::RefVector<eng::Sprite> symbolSprites;
    eng::Sprite* enemySprite = nullptr; // a child; not owned here
    eng::RefVector<eng::SpriteFrame> walkFrames;
};

} // namespace com::zelbo::glyphfury
