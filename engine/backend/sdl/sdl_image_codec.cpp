// PNG reading (libpng, through PngDecoder) and writing (SDL_image) for render/image.h.

#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/png_decoder.h"

namespace eng {
namespace {
// Measures the file by seeking to its end and then reads it in one call. A zero-length file counts
// as read. On failure bytes may hold partial data, so the result has to be checked first.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    bool read = std::fseek(in, 0, SEEK_END) == 0;
    const long size = read ? std::ftell(in) : -1;
    // A failed seek or ftell arrives here as size -1, which skips the read but still lets the file
    // be closed.
    read = size >= 0 && std::fseek(in, 0, SEEK_SET) == 0;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size));
        read = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    }
    std::fclose(in);
    return read;
}
} // namespace

Image decodeImage(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog) {
    if (bytes.empty()) {
        log("IMAGE: %s is empty", nameForLog.c_str());
        return {};
    }
    PngDecoder decoder(bytes.data(), bytes.size());
    Image image;
    if (decoder.width() > 0) {
        image.width = decoder.width();
        image.height = decoder.height();
        // Widened before multiplying, so a large picture cannot overflow int.
        image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        if (decoder.decodeInto(image.rgba.data(), image.width * 4, PixelOrder::RGBA)) return image;
    }
    log("IMAGE: cannot decode %s: %s", nameForLog.c_str(), decoder.error().c_str());
    return {};
}

// An empty file passes readWholeFile and is reported by decodeImage as empty, not as unreadable.
Image loadImageFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        log("IMAGE: cannot read %s", path.c_str());
        return {};
    }
    return decodeImage(bytes, path);
}

bool saveImagePng(const Image& image, const std::string& path) {
    // The surface borrows this buffer and reads height rows of width * 4 bytes, so a 10x5 picture
    // needs 200 bytes.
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
    // Frees only the surface; the borrowed pixels stay with the image.
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace eng
