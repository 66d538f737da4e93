#pragma once
// A node that draws flat-coloured shapes in its own space: dots and segments with
// round caps, kept until clear(). Drawn as triangles, multiplied by the node's
// colour and opacity.

#include <vector>

#include "engine/base/color.h"
#include "engine/render/vertex.h"
#include "engine/scene/node.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // A stroke `radius` wide on each side, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

    DrawNode() = default;

private:
    // A convex outline filled as a fan from its first point.
    void addFan(const std::vector<Vec2>& outline, Color4B color);

    std::vector<Vertex> _vertices; // node space
    std::vector<int> _indices;
    std::vector<Vertex> _scratch; // world space, rebuilt per draw
};

} // namespace eng
