#include "engine/render/png_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <libdeflate.h>
#include <png.h>

#include "engine/render/png_rows.h"

namespace eng {
namespace {
constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// A chunk's length, type and CRC around its data.
constexpr std::size_t kChunkFrame = 12;

std::uint32_t bigEndian(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

constexpr std::uint32_t chunkType(const char (&name)[5]) {
    std::uint32_t type = 0;
    for (int i = 0; i < 4; ++i)
        type = type << 8 | static_cast<std::uint8_t>(name[i]);
    return type;
}

std::string typeName(std::uint32_t type) {
    std::string name(4, ' ');
    for (int i = 0; i < 4; ++i)
        name[static_cast<std::size_t>(i)] = static_cast<char>(type >> (24 - 8 * i));
    return name;
}

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A lowercase first letter marks a chunk a reader may skip.
bool isAncillary(std::uint32_t type) {
    return (type & 0x20000000u) != 0;
}

// Colour types the fast path reads, and their bytes a pixel.
constexpr std::uint8_t kRgb = 2, kPalette = 3, kRgba = 6;

int channelsOf(std::uint8_t colourType) {
    return colourType == kRgba ? 4 : colourType == kRgb ? 3 : 1;
}

std::string tooLarge(std::uint32_t width, std::uint32_t height) {
    return "it declares " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, more than the largest texture (" + std::to_string(kMaxImageSide) + " a side)";
}

// Memory of one thread, kept for its next picture: the engine's thread decodes one picture of
// every batch (every picture, in the browser). Never cleared, as every byte used is written first.
class Scratch {
public:
    // Null when there is no memory for it. Never null for no bytes, as memcpy wants.
    std::uint8_t* get(std::size_t size) {
        if (size > _size || !_bytes) {
            _bytes.reset(new (std::nothrow) std::uint8_t[std::max<std::size_t>(size, 1)]);
            _size = _bytes ? size : 0;
        }
        return _bytes.get();
    }

private:
    std::unique_ptr<std::uint8_t[]> _bytes;
    std::size_t _size = 0;
};

thread_local Scratch inflatedRows;
thread_local Scratch joinedImageData;

libdeflate_decompressor* threadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
        decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    return decompressor.get();
}
} // namespace

// Our own reader takes the kinds the game's content comes in; every other kind goes
// through libpng, so that what libpng makes of it is what the engine gets.
struct PngDecoder::State {
    const std::uint8_t* bytes = nullptr;
    bool ours = false;
    std::uint8_t colourType = 0;
    // Where the chunks end (past IEND); each chunk after the header has its CRC checked there.
    std::size_t end = 0;
    // The data of the chunks that matter, as offsets into the file.
    std::size_t palette = 0, paletteBytes = 0;
    std::size_t transparency = 0, transparencyBytes = 0;
    bool hasTransparency = false;
    std::vector<std::pair<std::size_t, std::size_t>> imageData;
    png_image image;

    // Ours when the header and the chunks are of a kind we read; an error when they
    // are, but the file is damaged.
    void scan(std::size_t size, std::string& error);
    bool checkChunks(std::string& error) const;
    bool decode(int width, int height, std::uint8_t* pixels, int pitch, PixelOrder order, std::string& error);
};

void PngDecoder::State::scan(std::size_t size, std::string& error) {
    if (size < sizeof kSignature + kChunkFrame + 13 || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return;
    const std::uint8_t* header = bytes + sizeof kSignature;
    if (bigEndian(header) != 13 || bigEndian(header + 4) != chunkType("IHDR")) return;
    const std::uint32_t width = bigEndian(header + 8);
    const std::uint32_t height = bigEndian(header + 12);
    const std::uint8_t* kind = header + 16;
    colourType = kind[1];
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu || kind[0] != 8 ||
        (colourType != kRgb && colourType != kPalette && colourType != kRgba) || kind[2] != 0 ||
        kind[3] != 0 || kind[4] != 0)
        return;
    // The header is trusted from here on, as libpng trusts it only once checked; the other
    // chunks wait for the decoding, on whichever thread does it.
    if (libdeflate_crc32(0, header + 4, 17) != bigEndian(header + 21)) {
        error = "its IHDR chunk fails its CRC check";
        return;
    }
    if (width > static_cast<std::uint32_t>(kMaxImageSide) ||
        height > static_cast<std::uint32_t>(kMaxImageSide)) {
        error = tooLarge(width, height);
        return;
    }

    bool imageDataEnded = false;
    std::size_t at = sizeof kSignature + kChunkFrame + 13;
    for (;;) {
        if (size - at < kChunkFrame) {
            error = "the file ends before its IEND chunk";
            return;
        }
        const std::uint32_t length = bigEndian(bytes + at);
        const std::uint32_t type = bigEndian(bytes + at + 4);
        for (int i = 4; i < 8; ++i) {
            if (!isLetter(bytes[at + static_cast<std::size_t>(i)])) return;
        }
        if (length > size - at - kChunkFrame) {
            error = "the file ends inside its " + typeName(type) + " chunk";
            return;
        }
        const std::size_t data = at + 8;
        if (!imageData.empty() && type != chunkType("IDAT")) imageDataEnded = true;
        if (type == chunkType("IEND")) {
            end = data + length + 4;
            break;
        }
        if (type == chunkType("IDAT")) {
            // Image data is one run of chunks, after the palette.
            if (imageDataEnded || (colourType == kPalette && paletteBytes == 0)) return;
            imageData.emplace_back(data, length);
        } else if (type == chunkType("PLTE")) {
            if (paletteBytes != 0 || !imageData.empty() || length == 0 || length % 3 != 0 || length > 256 * 3)
                return;
            palette = data;
            paletteBytes = length;
        } else if (type == chunkType("tRNS")) {
            if (colourType != kPalette || paletteBytes == 0 || hasTransparency || !imageData.empty() ||
                length > paletteBytes / 3)
                return;
            hasTransparency = true;
            transparency = data;
            transparencyBytes = length;
        } else if (type == chunkType("gAMA") || type == chunkType("sRGB") || type == chunkType("iCCP") ||
                   type == chunkType("cHRM") || type == chunkType("sBIT") || !isAncillary(type)) {
            // Chunks that change the colours libpng makes, and critical ones we do not know.
            return;
        }
        at = data + length + 4;
    }
    if (imageData.empty()) {
        error = "it has no image data (IDAT chunk)";
        return;
    }
    ours = true;
}

bool PngDecoder::State::checkChunks(std::string& error) const {
    for (std::size_t at = sizeof kSignature + kChunkFrame + 13; at < end;) {
        const std::uint32_t length = bigEndian(bytes + at);
        if (libdeflate_crc32(0, bytes + at + 4, std::size_t{length} + 4) !=
            bigEndian(bytes + at + 8 + length)) {
            error = "its " + typeName(bigEndian(bytes + at + 4)) + " chunk fails its CRC check";
            return false;
        }
        at += kChunkFrame + length;
    }
    return true;
}

bool PngDecoder::State::decode(int width, int height, std::uint8_t* pixels, int pitch, PixelOrder order,
                               std::string& error) {
    if (!checkChunks(error)) return false;
    const std::uint8_t* compressed = bytes + imageData.front().first;
    std::size_t compressedBytes = imageData.front().second;
    if (imageData.size() > 1) {
        compressedBytes = 0;
        for (const auto& chunk : imageData)
            compressedBytes += chunk.second;
        std::uint8_t* joined = joinedImageData.get(compressedBytes);
        if (!joined) {
            error = "no memory to join its image data";
            return false;
        }
        std::size_t filled = 0;
        for (const auto& [offset, length] : imageData) {
            std::memcpy(joined + filled, bytes + offset, length);
            filled += length;
        }
        compressed = joined;
    }

    const std::size_t pixelBytes = static_cast<std::size_t>(channelsOf(colourType));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
    const std::size_t rowCount = static_cast<std::size_t>(height);
    // Each row starts with its filter's byte.
    std::uint8_t* rows = inflatedRows.get(rowCount * (1 + rowBytes));
    libdeflate_decompressor* decompressor = threadDecompressor();
    if (!rows || !decompressor) {
        error = "no memory to inflate its image data";
        return false;
    }
    switch (libdeflate_zlib_decompress(decompressor, compressed, compressedBytes, rows,
                                       rowCount * (1 + rowBytes), nullptr)) {
    case LIBDEFLATE_SUCCESS:
        break;
    case LIBDEFLATE_SHORT_OUTPUT:
        error = "its image data is shorter than its rows";
        return false;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
        error = "its image data is longer than its rows";
        return false;
    default:
        error = "its image data does not inflate: the stream or its checksum is damaged";
        return false;
    }

    const PngPalette colours =
        colourType == kPalette
            ? makePngPalette(bytes + palette, paletteBytes, bytes + transparency, transparencyBytes, order)
            : PngPalette{};
    const std::uint8_t* above = nullptr;
    for (std::size_t y = 0; y < rowCount; ++y) {
        std::uint8_t* row = rows + y * (1 + rowBytes);
        if (!undoPngFilter(row[0], row + 1, above, rowBytes, pixelBytes)) {
            error =
                "its row " + std::to_string(y) + " has an unknown filter (" + std::to_string(row[0]) + ")";
            return false;
        }
        ++row;
        std::uint8_t* out = pixels + y * static_cast<std::size_t>(pitch);
        if (colourType == kRgba) {
            writeRgbaRow(row, width, order, out);
        } else if (colourType == kRgb) {
            writeRgbRow(row, width, order, out);
        } else if (!writePaletteRow(row, width, colours, out)) {
            error = "its row " + std::to_string(y) + " has a colour index beyond its palette (" +
                    std::to_string(colours.size) + " colours)";
            return false;
        }
        above = row;
    }
    return true;
}

PngDecoder::PngDecoder(const std::uint8_t* bytes, std::size_t size) {
    _state = new State();
    _state->bytes = bytes;
    std::memset(&_state->image, 0, sizeof _state->image);
    _state->scan(size, _error);
    if (!_error.empty()) return;
    if (_state->ours) {
        _width = static_cast<int>(bigEndian(bytes + 16));
        _height = static_cast<int>(bigEndian(bytes + 20));
        return;
    }
    png_image& image = _state->image;
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        _error = image.message;
        return;
    }
    // Checked before anything is allocated: the header alone can ask for gigabytes.
    if (image.width > static_cast<png_uint_32>(kMaxImageSide) ||
        image.height > static_cast<png_uint_32>(kMaxImageSide)) {
        _error = tooLarge(image.width, image.height);
        return;
    }
    _width = static_cast<int>(image.width);
    _height = static_cast<int>(image.height);
}

PngDecoder::~PngDecoder() {
    // Releases the read state of a picture that was never decoded; after a finished read libpng
    // has already done so and this does nothing.
    png_image_free(&_state->image);
    delete _state;
}

bool PngDecoder::decodeInto(std::uint8_t* pixels, int pitch, PixelOrder order) {
    if (_width == 0) return false;
    if (_state->ours) return _state->decode(_width, _height, pixels, pitch, order, _error);
    png_image& image = _state->image;
    image.format = order == PixelOrder::BGRA ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
    // The stride counts components, which are bytes here.
    if (!png_image_finish_read(&image, nullptr, pixels, pitch, nullptr)) {
        _error = image.message;
        return false;
    }
    return true;
}

} // namespace eng
