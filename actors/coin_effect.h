#pragma once
// Coins flying from a slashed coin carrier to the coin counter. Feedback only: the
// scene credits the coin itself. The first coin to arrive removes the effect.

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace com::zelbo::glyphfury {

class CoinEffect : public eng::Node {
public:
    static CoinEffect* create(eng::Vec2 start, int count, eng::Vec2 target);
    bool init() override;
    void destroy();

    CoinEffect() = default;

private:
    int count = 0;
    eng::Vec2 target;
    eng::Vec2 start;
};

} // namespace com::zelbo::glyphfury
