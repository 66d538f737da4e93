#pragma once
// A picture in memory: RGBA, 8 bits per channel, straight alpha, rows top to bottom.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner.
    Color4B pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// The byte order of a pixel in memory.
enum class PixelOrder { RGBA, BGRA };

// The longest side of a picture the engine takes: no texture it uses is larger, and a
// picture declaring more is refused before anything is allocated for it.
constexpr int kMaxImageSide = 8192;

// PNG coding. Failures give an empty image or false and one "IMAGE:" log line.
Image decodeImage(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog);
Image loadImageFile(const std::string& path);
bool saveImagePng(const Image& image, const std::string& path);

} // namespace eng
