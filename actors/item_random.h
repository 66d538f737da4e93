#pragma once
// A won power-up item flying from the slashed carrier to its counter. Feedback
// only: the scene credits the item itself. Item numbers are the carrier kinds
// (Enemy::Kind): 3 fire, 4 ice, 5 slow, 6 storm; any other makes an empty, still node.

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace com::zelbo::glyphfury {

class ItemRandom : public eng::Node {
public:
    static ItemRandom* create(int type, eng::Vec2 start, eng::Vec2 target);
    bool init() override;
    void runActionMove();
    void destroy();

    ItemRandom() = default;

private:
    eng::Vec2 start;
    eng::Vec2 target;
    int type = 0;
};

} // namespace com::zelbo::glyphfury
