#pragma once
// A rectangle of a texture that a sprite shows: a whole image file or one frame of a sheet.

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels from the top-left corner; null for a null texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    // Size in design units (one texture pixel is one unit).
    const Size& getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> _texture;
    Rect _rect;
    Size _originalSize;
};

} // namespace eng
