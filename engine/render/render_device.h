#pragma once
// What the renderer needs of a graphics backend: textures, render targets and
// indexed triangle lists in pixel coordinates (y down).

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/image.h"
#include "engine/render/vertex.h"

namespace eng {

class RenderDevice {
public:
    using TextureHandle = void*;
    virtual ~RenderDevice() = default;

    virtual TextureHandle createTexture(const Image& image) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    // A texture filled in place: `pixels` takes `pitch`-byte rows in the texture's own
    // byte order until endTextureWrite, and any thread may write them. Null when the
    // device cannot offer its memory; createTexture still works then.
    struct PixelWindow {
        std::uint8_t* pixels = nullptr;
        int pitch = 0;
        PixelOrder order = PixelOrder::RGBA;
    };
    virtual TextureHandle beginTextureWrite(int width, int height, PixelWindow& window) = 0;
    virtual void endTextureWrite(TextureHandle texture) = 0;
    virtual TextureHandle createRenderTarget(int width, int height) = 0;
    // Null renders to the screen.
    virtual void setRenderTarget(TextureHandle target) = 0;
    // Pixel size of the current target.
    virtual Size outputSize() const = 0;
    virtual void clear(Color4B color) = 0;
    virtual void drawGeometry(TextureHandle texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) = 0;
    // Reads the current target back.
    virtual Image readPixels() = 0;
    virtual void present() = 0;
};

} // namespace eng
