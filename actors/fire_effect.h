#pragma once
// The looping flame put on a burning enemy.

#include "engine/scene/node.h"

namespace com::zelbo::glyphfury {

class FireEffect : public eng::Node {
public:
    static FireEffect* create();
    bool init() override;

    FireEffect() = default;
};

} // namespace com::zelbo::glyphfury
