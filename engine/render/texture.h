#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/render_device.h"

namespace eng {

// A picture uploaded to the render device; freed with its last reference.
class Texture : public Ref {
public:
    static Texture* create(const Image& image);
    // A texture whose pixels are written in place, by any thread, until endWrite(); see
    // RenderDevice::beginTextureWrite. Null when the device cannot offer its memory.
    static Texture* createForWriting(int width, int height, RenderDevice::PixelWindow& window);
    void endWrite();
    ~Texture() override;
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    RenderDevice::TextureHandle getHandle() const { return _handle; }

private:
    Texture() = default;
    int _width = 0;
    int _height = 0;
    RenderDevice::TextureHandle _handle = nullptr;
    RenderDevice* _device = nullptr; // the one it was uploaded to
};

} // namespace eng
