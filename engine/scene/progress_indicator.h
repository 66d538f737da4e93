#pragma once
// Shows part of a sprite to tell progress: a radial sweep clockwise from twelve
// o'clock about the midpoint, or a bar growing from the midpoint along the change
// rate's axes. Percentage 0..100; the content size is the sprite's.

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

class ProgressIndicator : public Node {
public:
    enum class Type { Radial, Bar };

    // Radial, midpoint (0.5, 0.5), bar change rate (1, 1), 0 %; null without a sprite.
    static ProgressIndicator* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // In 0..1 of the sprite's size (clamped): the ring's centre, or where a bar grows from.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // For bars: 1 on an axis grows that axis with the percentage, 0 keeps it whole.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    Sprite* getSprite() const { return _sprite.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

    ProgressIndicator() = default;

private:
    void drawBar(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B color);
    void drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B color);
    // Texture coordinates of a point of the content box (node space).
    Vec2 uvAt(Vec2 point) const;

    RefPtr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
};

} // namespace eng
