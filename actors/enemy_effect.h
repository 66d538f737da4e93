#pragma once
// The half-second "slashed" animation that takes a dead enemy's place, drawn for
// the kind and the side it came from. Takes no part in play and removes itself.

#include <string>

#include "actors/game_object.h"
#include "engine/scene/sprite.h"

namespace com::zelbo::glyphfury {

class EnemyEffect : public GameObject {
public:
    static EnemyEffect* create(int index, int pos, int type);
    bool init() override;

    int getType() override { return 0; }
    int getState() override { return 0; }
    void setState(int) override {}
    std::string getName() override { return {}; }
    void setName(std::string) override {}
    EnemyEffect* cloning() override;
    void reset() override {}
    void destroy() override {}

    // The animated body; null when its first frame is missing.
    eng::Sprite* getEnemySprite() const { return enemySprite; }

    EnemyEffect() = default;

private:
    int pos = 0;
    int index = 0;
    int type = 1;
    eng::Sprite* enemySprite = nullptr; // a child; not owned here
};

} // namespace com::zelbo::glyphfury
