// Textures filled in place. The software renderer hands out the texture's own pixels
// (a locked streaming texture), so a picture is decoded where it is drawn from; other
// renderers get memory in the texture's byte order that is uploaded once and freed,
// so no second copy of every sheet stays in memory beside the GPU's.

#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/base/log.h"

namespace eng {
namespace {
// The 32-bit formats named by their bytes in memory, whatever the machine's endianness.
bool orderOf(Uint32 format, PixelOrder& order) {
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_BGRA32) return false;
    order = format == SDL_PIXELFORMAT_RGBA32 ? PixelOrder::RGBA : PixelOrder::BGRA;
    return true;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
} // namespace

RenderDevice::TextureHandle SdlRenderDevice::beginTextureWrite(int width, int height, PixelWindow& window) {
    if (width <= 0 || height <= 0 || !orderOf(_textureFormat, window.order)) return nullptr;
    const bool inPlace = isSoftware(_renderer);
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, _textureFormat,
                          inPlace ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        log("RENDER: cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    if (inPlace) {
        void* pixels = nullptr;
        if (SDL_LockTexture(texture, nullptr, &pixels, &window.pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        window.pixels = static_cast<std::uint8_t*>(pixels);
    } else {
        window.pitch = width * 4;
        // Left uninitialised: the decoder writes every byte (a plain new[], as the
        // browser build's library has no make_unique_for_overwrite).
        std::unique_ptr<std::uint8_t[]> staging(
            new std::uint8_t[static_cast<std::size_t>(window.pitch) * static_cast<std::size_t>(height)]);
        window.pixels = staging.get();
        _writes.emplace(texture, std::move(staging));
    }
    return keep(texture);
}

void SdlRenderDevice::endTextureWrite(TextureHandle handle) {
    auto* texture = static_cast<SDL_Texture*>(handle);
    if (!_textures.count(texture)) return;
    auto staged = _writes.find(texture);
    if (staged == _writes.end()) {
        SDL_UnlockTexture(texture);
        return;
    }
    int width = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
    SDL_UpdateTexture(texture, nullptr, staged->second.get(), width * 4);
    _writes.erase(staged);
}

} // namespace eng
