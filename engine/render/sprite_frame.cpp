/*
 * Builds autoreleased sprite frames, each holding a reference to its texture; a caller that wants
 * to keep a frame must take its own reference.
 */
#include "engine/render/sprite_frame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->_texture = texture;
    frame->_rect = rect;
    frame->_originalSize = rect.size;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(), texture->getContentSize()));
}

} // namespace eng
