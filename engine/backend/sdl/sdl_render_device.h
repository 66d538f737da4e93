#pragma once
// The render device over an accelerated SDL_Renderer (a window's; software drawing
// has a device of its own). Textures are kept in the renderer's preferred pixel format.

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

#include "engine/render/render_device.h"

namespace eng {

class SdlRenderDevice final : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    // Frees the textures still alive; the renderer itself belongs to the caller.
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;
    // In sdl_texture_write.cpp.
    TextureHandle beginTextureWrite(int width, int height, PixelWindow& window) override;
    void endTextureWrite(TextureHandle texture) override;
    TextureHandle createRenderTarget(int width, int height) override;
    void setRenderTarget(TextureHandle target) override;
    Size outputSize() const override;
    void clear(Color4B color) override;
    void drawGeometry(TextureHandle texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    Image readPixels() override;
    void present() override;

    SDL_Renderer* getRenderer() const { return _renderer; }

private:
    // A new picture's texture, blended and smoothly scaled, kept among the live ones.
    TextureHandle keep(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    Uint32 _textureFormat = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* _target = nullptr;
    std::unordered_set<SDL_Texture*> _textures; // live ones, targets included
    std::unordered_map<SDL_Texture*, std::unique_ptr<std::uint8_t[]>> _writes; // staging memory of writes
};

} // namespace eng
