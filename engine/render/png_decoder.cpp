/*
 * Splits libpng's simplified reading in two: the constructor parses the header and checks the
 * size, and decodeInto later produces the pixels. A width of 0 marks a refused picture, and the
 * libpng state lives on between the two steps.
 */
#include "engine/render/png_decoder.h"

#include <cstring>

#include <png.h>

namespace eng {

struct PngDecoder::State {
    png_image image;
};

PngDecoder::PngDecoder(const std::uint8_t* bytes, std::size_t size) {
    _state = new State();
    std::memset(&_state->image, 0, sizeof _state->image);
    png_image& image = _state->image;
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        _error = image.message;
        return;
    }
    // Checked before anything is allocated: the header alone can ask for gigabytes.
    if (image.width > static_cast<png_uint_32>(kMaxImageSide) ||
        image.height > static_cast<png_uint_32>(kMaxImageSide)) {
        _error = "it declares " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " pixels, more than the largest texture (" + std::to_string(kMaxImageSide) + " a side)";
        return;
    }
    // Set only once both checks have passed, which is what lets decodeInto trust a non-zero width.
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
    png_image& image = _state->image;
    // Chosen before the read is finished, since libpng converts whatever the file holds to this
    // layout.
    image.format = order == PixelOrder::BGRA ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
    // The stride counts components, which are bytes here.
    if (!png_image_finish_read(&image, nullptr, pixels, pitch, nullptr)) {
        _error = image.message;
        return false;
    }
    return true;
}

} // namespace eng
