/*
 * Draws the engine's batches through an SDL renderer that it borrows and that must outlive it.
 * Textures and render targets it creates are entered in _textures, which decides what
 * destroyTexture() and setRenderTarget() accept and what the destructor frees. The current target
 * is remembered in _target, and outputSize(), and through it readPixels(), follows that target.
 */
#include "engine/backend/sdl/sdl_render_device.h"

#include <cstddef>
#include <vector>

#include "engine/backend/sdl/sdl_launch.h"
#include "engine/base/log.h"

namespace eng {

// Batches go to SDL_RenderGeometry as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// drawGeometry() casts the engine's vertices to SDL's, so a change to either layout must stop the
// build here rather than scramble the picture.
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position.x));
static_assert(offsetof(Vertex, y) == offsetof(SDL_Vertex, position.y));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(sizeof(Color4B) == sizeof(SDL_Color));
static_assert(offsetof(Color4B, r) == offsetof(SDL_Color, r) &&
              offsetof(Color4B, a) == offsetof(SDL_Color, a));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord.x));
static_assert(offsetof(Vertex, v) == offsetof(SDL_Vertex, tex_coord.y));

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info;
    // If the query fails or no listed format has alpha, _textureFormat keeps its initial value.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            // Straight alpha needs a format with an alpha channel; the first one listed is the fastest.
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) {
                _textureFormat = info.texture_formats[i];
                break;
            }
        }
    }
    // Geometry drawn without a texture takes its blending from the renderer.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (SDL_Texture* texture : _textures)
        SDL_DestroyTexture(texture);
}

RenderDevice::TextureHandle SdlRenderDevice::createTexture(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        log("RENDER: cannot create a %dx%d texture: %s", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    // Four bytes a pixel: a row of 256 pixels takes 1024 bytes.
    const int pitch = image.width * 4;
    if (_textureFormat == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(texture, nullptr, image.rgba.data(), pitch);
    } else {
        // The copy shares the source's size and pitch, which relies on _textureFormat also taking
        // four bytes a pixel.
        std::vector<std::uint8_t> converted(image.rgba.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                          _textureFormat, converted.data(), pitch);
        SDL_UpdateTexture(texture, nullptr, converted.data(), pitch);
    }
    return keep(texture);
}

// Entering the texture in the set is what makes its handle valid for the other methods.
RenderDevice::TextureHandle SdlRenderDevice::keep(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _textures.insert(texture);
    return texture;
}

void SdlRenderDevice::destroyTexture(TextureHandle texture) {
    auto* sdlTexture = static_cast<SDL_Texture*>(texture);
    if (!_textures.erase(sdlTexture)) return; // not ours, or freed already
    // Drawing returns to the default target first, or _target would be left pointing at a freed
    // texture that outputSize() then queries.
    if (sdlTexture == _target) setRenderTarget(nullptr);
    SDL_DestroyTexture(sdlTexture);
}

RenderDevice::TextureHandle SdlRenderDevice::createRenderTarget(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        log("RENDER: cannot create a %dx%d render target: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Without this entry setRenderTarget() would treat the handle as unknown and select the
    // default target.
    _textures.insert(texture);
    return texture;
}

// Null and unknown handles both select the default target. _target changes only once SDL has
// accepted the switch, so after a failure outputSize() still describes the earlier one.
void SdlRenderDevice::setRenderTarget(TextureHandle target) {
    auto* texture = static_cast<SDL_Texture*>(target);
    if (texture && !_textures.count(texture)) texture = nullptr;
    if (SDL_SetRenderTarget(_renderer, texture) != 0) {
        log("RENDER: cannot switch the render target: %s", SDL_GetError());
        return;
    }
    _target = texture;
}

Size SdlRenderDevice::outputSize() const {
    int w = 0, h = 0;
    if (_target) {
        SDL_QueryTexture(_target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Clearing ignores the blend mode: the colour replaces every pixel, alpha included.
void SdlRenderDevice::clear(Color4B color) {
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

// A null texture draws in the vertex colours alone; null indices take the vertices in order, three
// to a triangle.
void SdlRenderDevice::drawGeometry(TextureHandle texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    SDL_RenderGeometry(_renderer, static_cast<SDL_Texture*>(texture),
                       reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

// Reads the current target, so call it before present(), after which the back buffer's contents
// are no longer reliable. An empty image stands for both a zero size and a failed read. A 100x50
// picture takes 20,000 bytes.
Image SdlRenderDevice::readPixels() {
    const Size size = outputSize();
    Image image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    if (image.empty()) return {};
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        log("RENDER: cannot read the picture back: %s", SDL_GetError());
        return {};
    }
    return image;
}

// Noted after SDL's call returns, so the first frame's logged time includes presenting it.
void SdlRenderDevice::present() {
    SDL_RenderPresent(_renderer);
    noteFramePresented();
}

} // namespace eng
