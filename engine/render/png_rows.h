#pragma once
// The rows of a PNG's inflated image data made into pixels: each row's filter undone
// in place, then the row written out in the byte order of the memory it goes to. For
// 8-bit samples, one to four a pixel.

#include <cstddef>
#include <cstdint>

#include "engine/render/image.h"

namespace eng {

// Undoes `filter` (the byte that starts the row) on the `rowBytes` bytes at `row`, pixels
// of `pixelBytes` bytes, in place. `above` is the row above, already undone, or null for
// the top row. False when `filter` is none of the five.
bool undoPngFilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes,
                   std::size_t pixelBytes);

// `width` RGBA pixels to `out`, in `order`.
void writeRgbaRow(const std::uint8_t* row, int width, PixelOrder order, std::uint8_t* out);
// `width` RGB pixels to `out`, opaque, in `order`.
void writeRgbRow(const std::uint8_t* row, int width, PixelOrder order, std::uint8_t* out);

// A palette's colours as they go to memory, alpha from the transparency chunk's
// entries where it has them, opaque beyond.
struct PngPalette {
    std::uint8_t colours[256][4];
    int size = 0;
};
// `plte` holds `plteBytes` / 3 RGB entries (at most 256), `trns` up to as many alphas.
PngPalette makePngPalette(const std::uint8_t* plte, std::size_t plteBytes, const std::uint8_t* trns,
                          std::size_t trnsBytes, PixelOrder order);
// `width` one-byte indexes to `out` through the palette; false when one is beyond it.
bool writePaletteRow(const std::uint8_t* row, int width, const PngPalette& palette, std::uint8_t* out);

} // namespace eng
