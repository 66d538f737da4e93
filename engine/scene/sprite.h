#pragma once
// A node that shows one sprite frame: a textured quad tinted by the node's colour
// and displayed opacity. Anchor (0.5, 0.5); the content size is the frame's size.

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/node.h"

namespace eng {

class Texture;

class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a texture or a frame).
    static Sprite* create();
    // An image file through the search paths; null and one log line when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null and one log line when it is not there.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // Two-phase creation for derived classes; false where create() would give null.
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows the whole of another texture; the content size follows. A file that
    // cannot be loaded logs one line and leaves the sprite as it was; a null
    // texture leaves it empty.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

    // A sprite made from a file has a frame covering its texture, so frames can be
    // collected from sprites to build animations. The content size follows the frame.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

    Sprite() = default;

private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace eng
