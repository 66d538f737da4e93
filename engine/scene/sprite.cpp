/*
 * Draws one sprite frame as a single textured quad stretched over the content size. The init
 * variants build on each other: a file becomes a texture, a texture becomes a frame, and
 * initWithSpriteFrame stores it. setSpriteFrame also sets the content size, so picture and size
 * change together. A sprite without a frame draws nothing.
 */
#include "engine/scene/sprite.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace eng {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    // Autorelease comes only after a successful init, so the failure path still owns the object
    // and can delete it directly.
    if (sprite->initWithFile(file)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrameName(name)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // A picture that cannot be loaded has been reported by the texture cache.
    return initWithTexture(Director::getInstance()->getTextureCache()->addImage(file));
}

bool Sprite::initWithTexture(Texture* texture) {
    // This also catches a failed load from initWithFile, which is how create(file) comes to return
    // null.
    if (!texture) return false;
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // The qualified call runs this class's init even when a subclass overrides it.
    if (!frame || !Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("SPRITE: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& file) {
    // If the cache returns null, the current picture stays.
    if (Texture* texture = Director::getInstance()->getTextureCache()->addImage(file)) setTexture(texture);
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        _frame.reset();
        setContentSize(Size());
        return;
    }
    // The same texture is skipped only if the frame already spans all of it. A sprite showing a 32
    // x 32 part of a 256 x 256 texture goes on to get a full-size frame.
    if (texture == getTexture() && _frame && _frame->getRect().size == texture->getContentSize()) return;
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (!_frame || opacity == 0) return;
    Texture* texture = _frame->getTexture();
    const Size& size = getContentSize();
    const Rect& rect = _frame->getRect();
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // Pixel edges become fractions of the texture: a rect from x 32 to 64 in a texture 128 wide
    // gives 0.25 to 0.5.
    float left = rect.getMinX() / tw, right = rect.getMaxX() / tw;
    // Texture rows run from the top; the node's y runs up.
    float top = rect.getMinY() / th, bottom = rect.getMaxY() / th;
    // Flipping swaps texture edges only, so the quad keeps its place and the anchor point is
    // unaffected.
    if (_flippedX) std::swap(left, right);
    if (_flippedY) std::swap(top, bottom);
    const Vec2 corners[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(size.width, 0)),
                             nodeToWorld.apply(Vec2(0, size.height)),
                             nodeToWorld.apply(Vec2(size.width, size.height))};
    // Same order as corners: bottom left, bottom right, top left, top right. Changing one array
    // means changing the other.
    const Vec2 uvs[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    const Color3B& c = getColor();
    renderer.drawQuad(texture, corners, uvs, Color4B{c.r, c.g, c.b, opacity});
}

} // namespace eng
