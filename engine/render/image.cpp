// PNG reading (through PngDecoder) and writing for render/image.h, with libpng.
#include "engine/render/image.h"

#include <cstdio>
#include <cstring>

#include <png.h>

#include "engine/base/log.h"
#include "engine/render/png_decoder.h"

namespace eng {
namespace {
// Seeks to the end for the size, then reads that many bytes in one go; a stream that cannot seek
// or that yields fewer bytes is a failure. An empty file succeeds with no bytes, and decodeImage
// reports it.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    bool read = std::fseek(in, 0, SEEK_END) == 0;
    // A failed seek becomes -1, the value ftell itself fails with, so one test below covers both.
    const long size = read ? std::ftell(in) : -1;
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
    // The width stays 0 when the header was refused, so that case and a failed decode both end at
    // the single log line below.
    if (decoder.width() > 0) {
        image.width = decoder.width();
        image.height = decoder.height();
        image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        if (decoder.decodeInto(image.rgba.data(), image.width * 4, PixelOrder::RGBA)) return image;
    }
    log("IMAGE: cannot decode %s: %s", nameForLog.c_str(), decoder.error().c_str());
    return {};
}

Image loadImageFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        log("IMAGE: cannot read %s", path.c_str());
        return {};
    }
    return decodeImage(bytes, path);
}

bool saveImagePng(const Image& image, const std::string& path) {
    // The empty test comes first so that a negative side never reaches the size product. A short
    // buffer is refused because libpng would read past its end.
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        log("IMAGE: no picture to save as %s", path.c_str());
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The 0 writes the 8-bit samples as they are, and the positive stride of width * 4 bytes means
    // the top row comes first.
    const bool saved = png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), image.width * 4, nullptr);
    if (!saved) log("IMAGE: cannot save %s: %s", path.c_str(), png.message);
    png_image_free(&png);
    return saved;
}

} // namespace eng
