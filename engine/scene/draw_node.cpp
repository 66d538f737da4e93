/*
 * Each shape is turned into a convex outline in node space, and addFan() appends it as triangles
 * to one shared vertex and index list. Dots and segments therefore pile up in call order and go
 * out together in a single drawTriangles() call. Each draw() transforms and tints the stored
 * points into a scratch buffer, so the stored shapes stay valid however the node moves or changes
 * colour.
 */
#include "engine/scene/draw_node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/renderer.h"

namespace eng {
namespace {
// Enough points for a round look at the radius, without wasting triangles on specks.
int segmentsFor(float radius) {
    // Radius 4 gives 6, raised to 12; radius 20 gives 30; radius 100 gives 150, cut to 64.
    return std::clamp(static_cast<int>(radius * 1.5f), 12, 64);
}

// Points of an arc about `centre`, from `start` radians through `sweep` (negative: clockwise), ends included.
void appendArc(std::vector<Vec2>& out, Vec2 centre, float radius, float start, float sweep, int steps) {
    // Both ends count, so this appends steps + 1 points; steps must not be zero.
    for (int i = 0; i <= steps; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        out.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
}
} // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    if (radius <= 0) return;
    std::vector<Vec2> outline;
    const int steps = segmentsFor(radius);
    appendArc(outline, centre, radius, 0.0f, 2.0f * std::numbers::pi_v<float>, steps);
    outline.pop_back(); // the closing point repeats the first
    addFan(outline, color.toColor4B());
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Vec2 d = to - from;
    // Too short to give a dependable direction for the caps, so a dot stands in.
    if (d.length() < 1e-4f) {
        drawDot(from, radius, color);
        return;
    }
    // One convex capsule, so a translucent stroke is blended once everywhere.
    const float angle = std::atan2(d.y, d.x);
    const float half = std::numbers::pi_v<float> / 2.0f;
    const int steps = std::max(6, segmentsFor(radius) / 2);
    std::vector<Vec2> outline;
    // Half a turn around `to`, then half a turn around `from`, both in the same direction; joining
    // the two arcs makes the straight sides. At radius 20, steps is 15 and the outline has 2 * 16
    // = 32 points.
    appendArc(outline, to, radius, angle - half, std::numbers::pi_v<float>, steps);
    appendArc(outline, from, radius, angle + half, std::numbers::pi_v<float>, steps);
    addFan(outline, color.toColor4B());
}

void DrawNode::clear() {
    _vertices.clear();
    _indices.clear();
}

void DrawNode::addFan(const std::vector<Vec2>& outline, Color4B color) {
    // Indices count from the start of the whole list, so each shape is offset by the vertices
    // already there. With base 12 and four points the triangles are (12, 13, 14) and (12, 14, 15).
    const int base = static_cast<int>(_vertices.size());
    for (const Vec2& p : outline)
        _vertices.push_back(Vertex{p.x, p.y, color, 0.0f, 0.0f});
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (_indices.empty() || opacity == 0) return;
    const Color3B& tint = getColor();
    // The vertex order is kept, so _indices fits the scratch copy unchanged.
    _scratch.resize(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        const Vertex& v = _vertices[i];
        const Vec2 p = nodeToWorld.apply(Vec2(v.x, v.y));
        // Channels multiply as fractions of 255, rounded down: alpha 200 at opacity 128 becomes
        // 100.
        _scratch[i] = Vertex{p.x,
                             p.y,
                             {static_cast<std::uint8_t>(v.color.r * tint.r / 255),
                              static_cast<std::uint8_t>(v.color.g * tint.g / 255),
                              static_cast<std::uint8_t>(v.color.b * tint.b / 255),
                              static_cast<std::uint8_t>(v.color.a * opacity / 255)},
                             0.0f,
                             0.0f};
    }
    renderer.drawTriangles(nullptr, _scratch.data(), static_cast<int>(_scratch.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
}

} // namespace eng
