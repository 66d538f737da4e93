#pragma once
// Triangles drawn on the CPU into 32-bit pixels (0xAARRGGBB, straight alpha) for the
// software render device. Pixel centres are sampled, with shared edges drawn once;
// textures are read nearest and clamped at their edges; vertex colours multiply the
// texels; the result is blended source-over, alpha included. Any picture size and any
// turn is safe: nothing outside the two buffers is ever read or written.

#include <cstdint>

#include "engine/base/color.h"
#include "engine/render/vertex.h"

namespace eng {

struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0; // pixels from one row to the next
};

constexpr std::uint32_t packPixel(Color4B c) {
    return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
           static_cast<std::uint32_t>(c.g) << 8 | c.b;
}
constexpr Color4B unpackPixel(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
}

void fillPixels(const PixelBuffer& target, Color4B color);
// Vertices in target pixels (y down), uv in 0..1 of the texture; a null texture draws
// the vertex colours alone.
void rasterizeTriangles(const PixelBuffer& target, const PixelBuffer* texture, const Vertex* vertices,
                        int vertexCount, const int* indices, int indexCount);

} // namespace eng
