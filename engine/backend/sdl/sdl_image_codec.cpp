// PNG reading and writing for render/image.h, with SDL_image.

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/image.h"

namespace eng {
namespace {
// Takes ownership of `surface`.
Image toImage(SDL_Surface* surface) {
    Image image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(rgba->pitch) * y,
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
} // namespace

Image decodeImage(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog) {
    if (bytes.empty()) {
        log("IMAGE: %s is empty", nameForLog.c_str());
        return {};
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        log("IMAGE: cannot decode %s: %s", nameForLog.c_str(), IMG_GetError());
        return {};
    }
    return toImage(surface);
}

Image loadImageFile(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        log("IMAGE: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return {};
    }
    return toImage(surface);
}

bool saveImagePng(const Image& image, const std::string& path) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        log("IMAGE: no picture to save as %s", path.c_str());
        return false;
    }
    // SDL only reads the pixels here; the const_cast is what its C API asks for.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) log("IMAGE: cannot save %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace eng
