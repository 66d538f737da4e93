#pragma once
// The render device that draws on the CPU: the screen, render targets and textures are
// pixel buffers of its own, drawn by the software rasterizer. Headless runs keep the
// screen in memory; a window without an accelerated renderer is handed each finished
// screen by the backend's present function.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/software_rasterizer.h"

namespace eng {

class SoftwareRenderDevice final : public RenderDevice {
public:
    using Present = std::function<void(const PixelBuffer& screen)>;
    SoftwareRenderDevice(int width, int height, Present present = {});
    SoftwareRenderDevice(const SoftwareRenderDevice&) = delete;
    SoftwareRenderDevice& operator=(const SoftwareRenderDevice&) = delete;

    // The window's new pixel size; the screen starts black.
    void resizeScreen(int width, int height);

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;
    // The picture's own pixels: decoding writes straight into what the rasterizer reads.
    TextureHandle beginTextureWrite(int width, int height, PixelWindow& window) override;
    void endTextureWrite(TextureHandle) override {}
    TextureHandle createRenderTarget(int width, int height) override;
    void setRenderTarget(TextureHandle target) override;
    Size outputSize() const override;
    void clear(Color4B color) override;
    void drawGeometry(TextureHandle texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    Image readPixels() override;
    void present() override;

private:
    // New pixels are left as they are: a decoded picture is written whole, and zeros
    // written first would be one more pass over every sheet's memory.
    template <class T> struct Unfilled : std::allocator<T> {
        template <class U> struct rebind {
            using other = Unfilled<U>;
        };
        template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
        template <class U, class... Args> void construct(U* at, Args&&... args) {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint32_t, Unfilled<std::uint32_t>> pixels;
        PixelBuffer view() { return {pixels.data(), width, height, width}; }
    };
    static std::unique_ptr<Picture> makePicture(int width, int height);
    Picture* find(TextureHandle handle) const;

    Picture _screen;
    Picture* _target = &_screen;
    std::unordered_map<TextureHandle, std::unique_ptr<Picture>> _pictures; // textures and targets
    Present _present;
};

} // namespace eng
