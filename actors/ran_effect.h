#pragma once
// A falling decoration: a picture given to the physics world's gravity, turning as
// it falls, passing through everything, gone after eight seconds wherever it is.

#include <string>

#include "engine/scene/node.h"

namespace com::zelbo::glyphfury {

class RanEffect : public eng::Node {
public:
    // `name` is the decoration number in decimal (the frame "img_<name>.png").
    static RanEffect* create(const std::string& name);
    bool init() override;
    void destroy();

    RanEffect() = default;

private:
    std::string name;
};

} // namespace com::zelbo::glyphfury
