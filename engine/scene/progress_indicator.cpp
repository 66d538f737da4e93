/*
 * Draws part of a sprite's picture, either as a rectangle or as a triangle fan around the
 * midpoint. The sprite is not made a child: it only supplies the frame, flips, colour and opacity,
 * so its own position and scale play no part. draw combines both nodes' colour and opacity, then
 * hands over to drawBar or drawRadial. These work out the shown shape in node space, then map each
 * point twice: through nodeToWorld for the screen and through uvAt for the texture. The clamped
 * setters keep the geometry inside the content box.
 */
#include "engine/scene/progress_indicator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Vec2 clamp01(Vec2 v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

// Clockwise from straight up, in 0..2π.
float clockAngle(Vec2 d) {
    // Passing x before y measures the angle from the y axis, clockwise. For example, (1, 0) gives
    // π/2, while (-1, 0) gives -π/2 and is lifted to 3π/2.
    const float a = std::atan2(d.x, d.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from `c` (inside the box 0..w x 0..h) at clock angle `a` leaves the box.
Vec2 exitPoint(Vec2 c, float a, float w, float h) {
    const Vec2 d(std::sin(a), std::cos(a));
    // d has unit length, so t is the distance to the nearest wall ahead. An axis with almost no
    // movement is skipped to avoid dividing by zero; the other axis then sets t. From (50, 25) in
    // a 100 x 50 box at π/2, t is 50 and the exit is (100, 25).
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (w - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (h - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}
} // namespace

ProgressIndicator* ProgressIndicator::create(Sprite* sprite) {
    return createAutoreleased<ProgressIndicator>(sprite);
}

bool ProgressIndicator::init(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    _sprite = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The size is copied once, so a later change of the sprite's frame does not resize this node.
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressIndicator::setPercentage(float percentage) {
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressIndicator::setMidpoint(const Vec2& midpoint) {
    // exitPoint relies on this clamp, as its start must lie within the box.
    _midpoint = clamp01(midpoint);
}

void ProgressIndicator::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = clamp01(rate);
}

Vec2 ProgressIndicator::uvAt(Vec2 point) const {
    const SpriteFrame* frame = _sprite->getSpriteFrame();
    const Texture* texture = frame->getTexture();
    const Rect& rect = frame->getRect();
    const Size& size = getContentSize();
    // An empty axis maps to 0 instead of dividing by zero.
    float fx = size.width > 0 ? point.x / size.width : 0.0f;
    float fy = size.height > 0 ? point.y / size.height : 0.0f;
    if (_sprite->isFlippedX()) fx = 1.0f - fx;
    if (_sprite->isFlippedY()) fy = 1.0f - fy;
    // Texture rows run downwards while node y runs up, hence 1 - fy: the top of the box, fy = 1,
    // reads the frame's first row.
    return {(rect.getMinX() + fx * rect.size.width) / static_cast<float>(texture->getPixelsWide()),
            (rect.getMinY() + (1.0f - fy) * rect.size.height) / static_cast<float>(texture->getPixelsHigh())};
}

void ProgressIndicator::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    // uvAt dereferences the frame unchecked, so a sprite without one must stop here.
    if (!_sprite->getSpriteFrame() || _percentage <= 0.0f) return;
    const Color3B& own = getColor();
    const Color3B& sprite = _sprite->getColor();
    const auto alpha = static_cast<std::uint8_t>(unsigned(opacity) * _sprite->getOpacity() / 255);
    if (alpha == 0) return;
    const Color4B color{static_cast<std::uint8_t>(own.r * sprite.r / 255),
                        static_cast<std::uint8_t>(own.g * sprite.g / 255),
                        static_cast<std::uint8_t>(own.b * sprite.b / 255), alpha};
    if (_type == Type::Bar) {
        drawBar(renderer, nodeToWorld, color);
    } else {
        drawRadial(renderer, nodeToWorld, color);
    }
}

void ProgressIndicator::drawBar(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B color) {
    const float p = _percentage / 100.0f;
    const Size& size = getContentSize();
    // Per axis: the shown fraction, placed so that it grows away from the midpoint.
    const float fx = _barChangeRate.x * p + (1.0f - _barChangeRate.x);
    const float fy = _barChangeRate.y * p + (1.0f - _barChangeRate.y);
    // The unshown part is split by the midpoint. At 25 % with rate 1, midpoint 0.5 and width 200,
    // x runs from 75 to 125; with midpoint 0 it would run from 0 to 50.
    const float x0 = _midpoint.x * (1.0f - fx) * size.width, x1 = x0 + fx * size.width;
    const float y0 = _midpoint.y * (1.0f - fy) * size.height, y1 = y0 + fy * size.height;
    const Vec2 box[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    Vec2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = nodeToWorld.apply(box[i]);
        uvs[i] = uvAt(box[i]);
    }
    renderer.drawQuad(_sprite->getTexture(), corners, uvs, color);
}

void ProgressIndicator::drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B color) {
    const Size& size = getContentSize();
    const float w = size.width, h = size.height;
    const Vec2 centre(_midpoint.x * w, _midpoint.y * h);
    const float sweep = kTwoPi * _percentage / 100.0f;

    // fan[0] is the hub of every triangle and fan[1] the rim point at twelve o'clock.
    std::vector<Vec2> fan{centre, exitPoint(centre, 0.0f, w, h)};
    // The corners the sweep has passed, clockwise from the top right.
    for (Vec2 corner : {Vec2(w, h), Vec2(w, 0), Vec2(0, 0), Vec2(0, h)}) {
        // A corner that coincides with the midpoint has no direction and is left out. In a 100 x
        // 100 box with a central midpoint, 30 % sweeps 108°: the top right corner at 45° is added,
        // the bottom right at 135° is not.
        const Vec2 d = corner - centre;
        if (d.length() > 1e-6f && clockAngle(d) < sweep) fan.push_back(corner);
    }
    // A full turn reuses the starting point, so rounding in sin and cos cannot leave a gap at the
    // seam.
    fan.push_back(_percentage >= 100.0f ? fan[1] : exitPoint(centre, sweep, w, h));

    std::vector<Vertex> vertices;
    vertices.reserve(fan.size());
    for (Vec2 p : fan) {
        const Vec2 world = nodeToWorld.apply(p);
        const Vec2 uv = uvAt(p);
        vertices.push_back(Vertex{world.x, world.y, color, uv.x, uv.y});
    }
    std::vector<int> indices;
    // Each neighbouring pair of rim points forms a triangle with the hub, so four fan points give
    // (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    renderer.drawTriangles(_sprite->getTexture(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

} // namespace eng
