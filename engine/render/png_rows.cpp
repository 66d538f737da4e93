/*
 * Restores the bytes of inflated PNG rows and turns them into four-byte pixels, one row per call.
 * For each row, undoPngFilter runs first and works in place, then one of the write functions
 * copies the result out in the requested byte order. Rows have to be taken from the top down,
 * since three of the filters add bytes of the row above in its restored form. The SSE2 and
 * word-wide loops are shortcuts, and the plain loops after them finish whatever is left of the
 * row.
 */
#include "engine/render/png_rows.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {
// The order gives the values 0 to 4 that undoPngFilter compares with the filter byte, so it must
// not change.
enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

// Goes through memcpy because row pointers need not be aligned for a word.
template <typename Word> Word load(const std::uint8_t* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

template <typename Word> void store(std::uint8_t* at, Word word) {
    std::memcpy(at, &word, sizeof word);
}

// The bytes of two words added one by one, with no carry from a byte into the next.
template <typename Word> Word addBytes(Word a, Word b) {
    // 0x7f in every byte, since ~0 / 0xff is 0x01 repeated; `high` is then 0x80 in every byte.
    constexpr Word low = static_cast<Word>(~Word{0} / 0xff * 0x7f);
    constexpr Word high = static_cast<Word>(~low);
    // Seven-bit sums cannot carry out of their byte, and the top bits are added by XOR, which
    // drops their carry. For 0xff + 0x01: 0x7f + 0x01 = 0x80, XOR 0x80 gives 0x00.
    return static_cast<Word>(((a & low) + (b & low)) ^ ((a ^ b) & high));
}

void undoSub(std::uint8_t* row, std::size_t rowBytes, std::size_t pixelBytes) {
    // Runs forwards, as each byte needs its left neighbour already restored. The first pixel has
    // none and stays as it is.
    for (std::size_t i = pixelBytes; i < rowBytes; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + row[i - pixelBytes]);
}

// Sub on RGBA, the filter the content tools write on every row: each pixel is the sum
// of the pixels before it, so four at a time take two shifted adds and the sum carried.
void undoSubRgba(std::uint8_t* row, std::size_t rowBytes) {
    std::size_t i = 0;
    std::uint32_t left = 0;
#if defined(__SSE2__)
    __m128i carried = _mm_setzero_si128();
    for (; i + 16 <= rowBytes; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        // Pixels a, b, c, d become a, a+b, b+c, c+d here; the next shift, by two pixels, makes
        // them a, a+b, a+b+c, a+b+c+d.
        v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
        v = _mm_add_epi8(v, carried);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), v);
        // Copies the last pixel to all four places, as every pixel of the next block needs the
        // whole sum so far.
        carried = _mm_shuffle_epi32(v, 0xff);
    }
    // Zero when no block of 16 bytes was done, which is right for the row's first pixel.
    left = static_cast<std::uint32_t>(_mm_cvtsi128_si32(carried));
#endif
    for (; i + 4 <= rowBytes; i += 4) {
        left = addBytes(load<std::uint32_t>(row + i), left);
        store(row + i, left);
    }
}

void undoUp(std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes) {
    std::size_t i = 0;
    // No byte here depends on another of its own row, so eight can be restored at once.
    for (; i + 8 <= rowBytes; i += 8)
        store(row + i, addBytes(load<std::uint64_t>(row + i), load<std::uint64_t>(above + i)));
    for (; i < rowBytes; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
}

void undoAverage(std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes, std::size_t pixelBytes) {
    if (!above) {
        for (std::size_t i = pixelBytes; i < rowBytes; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + (row[i - pixelBytes] >> 1));
        return;
    }
    for (std::size_t i = 0; i < pixelBytes; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + (above[i] >> 1));
    // The sum is an int and keeps its ninth bit: 255 and 255 average to 255.
    for (std::size_t i = pixelBytes; i < rowBytes; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - pixelBytes] + above[i]) >> 1));
}

// Picks the neighbour nearest to left + up - upLeft, with ties going to left, then up. For 10, 30
// and 25 the estimate is 15, the distances are 5, 15 and 10, and left wins.
int paethPredictor(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// With the row above: under the top row, where it is all zeros, Paeth is Sub.
void undoPaeth(std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes, std::size_t pixelBytes) {
    // With nothing to the left, left and upLeft count as zero and the predictor always comes out
    // as the byte above.
    for (std::size_t i = 0; i < pixelBytes; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
    for (std::size_t i = pixelBytes; i < rowBytes; ++i)
        row[i] = static_cast<std::uint8_t>(
            row[i] + paethPredictor(row[i - pixelBytes], above[i], above[i - pixelBytes]));
}

// Bytes 0 and 2 of each pixel in a word, wherever the machine puts them.
constexpr std::uint32_t kRedBlue = std::endian::native == std::endian::little ? 0x00ff00ffu : 0xff00ff00u;

// Rotating by 16 bits exchanges bytes 0 and 2 while the other two stay: 0x44332211 becomes
// 0x44112233.
std::uint32_t swapRedBlue(std::uint32_t pixel) {
    return (pixel & ~kRedBlue) | std::rotl(pixel & kRedBlue, 16);
}

void copySwappingRedBlue(const std::uint8_t* row, int width, std::uint8_t* out) {
    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i redBlue = _mm_set1_epi32(static_cast<int>(kRedBlue));
    for (; i + 16 <= bytes; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i moved = _mm_and_si128(v, redBlue);
        // SSE2 has no rotate, so two opposite shifts are combined.
        const __m128i swapped = _mm_or_si128(_mm_slli_epi32(moved, 16), _mm_srli_epi32(moved, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_andnot_si128(redBlue, v), swapped));
    }
#endif
    for (; i < bytes; i += 4)
        store(out + i, swapRedBlue(load<std::uint32_t>(row + i)));
}
} // namespace

bool undoPngFilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes,
                   std::size_t pixelBytes) {
    switch (filter) {
    case kNone:
        return true;
    case kSub:
        if (pixelBytes == 4) {
            undoSubRgba(row, rowBytes);
        } else {
            undoSub(row, rowBytes, pixelBytes);
        }
        return true;
    case kUp:
        // A missing row above counts as zeros, which leaves the top row unchanged.
        if (above) undoUp(row, above, rowBytes);
        return true;
    case kAverage:
        undoAverage(row, above, rowBytes, pixelBytes);
        return true;
    case kPaeth:
        if (above) {
            undoPaeth(row, above, rowBytes, pixelBytes);
        } else {
            // Going back through kSub also picks the quick path for four-byte pixels.
            undoPngFilter(kSub, row, nullptr, rowBytes, pixelBytes);
        }
        return true;
    default:
        return false;
    }
}

void writeRgbaRow(const std::uint8_t* row, int width, PixelOrder order, std::uint8_t* out) {
    if (order == PixelOrder::RGBA) {
        std::memcpy(out, row, static_cast<std::size_t>(width) * 4);
    } else {
        copySwappingRedBlue(row, width, out);
    }
}

void writeRgbRow(const std::uint8_t* row, int width, PixelOrder order, std::uint8_t* out) {
    // Red goes to byte 0 or 2 and blue to the other, hence 2 - red.
    const int red = order == PixelOrder::RGBA ? 0 : 2;
    const int blue = 2 - red;
    for (int x = 0; x < width; ++x, row += 3, out += 4) {
        out[red] = row[0];
        out[1] = row[1];
        out[blue] = row[2];
        out[3] = 255;
    }
}

PngPalette makePngPalette(const std::uint8_t* plte, std::size_t plteBytes, const std::uint8_t* trns,
                          std::size_t trnsBytes, PixelOrder order) {
    // Zeroes all 256 colours, so entries past the palette's size are defined when writePaletteRow
    // copies them.
    PngPalette palette{};
    palette.size = static_cast<int>(plteBytes / 3);
    const int red = order == PixelOrder::RGBA ? 0 : 2;
    for (int i = 0; i < palette.size; ++i) {
        std::uint8_t* colour = palette.colours[i];
        const std::size_t entry = static_cast<std::size_t>(i);
        colour[red] = plte[entry * 3];
        colour[1] = plte[entry * 3 + 1];
        colour[2 - red] = plte[entry * 3 + 2];
        colour[3] = entry < trnsBytes ? trns[entry] : 255;
    }
    return palette;
}

bool writePaletteRow(const std::uint8_t* row, int width, const PngPalette& palette, std::uint8_t* out) {
    // The range is checked once, after the loop: a byte index cannot leave the 256-entry table, so
    // the copying needs no test per pixel. With 16 colours a highest index of 15 passes and 16
    // fails, by which time `out` has been written in full.
    std::uint8_t highest = 0;
    for (int x = 0; x < width; ++x, out += 4) {
        highest = std::max(highest, row[x]);
        std::memcpy(out, palette.colours[row[x]], 4);
    }
    return highest < palette.size;
}

} // namespace eng
