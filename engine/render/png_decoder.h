#pragma once
// PNG decoding straight into memory the caller owns (a texture's, for instance), in
// the byte order that memory wants, with no picture in between: the engine's own reader
// for the kinds the content comes in (inflated with libdeflate), libpng for the rest.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/image.h"

namespace eng {

// A PNG whose header has been read; decoding it needs nothing but memory, so any
// thread may do it. Holds the decoder's state until decoded or destroyed.
class PngDecoder {
public:
    // Reads the header of `bytes` (which must outlive the decoder). On failure
    // width() is 0 and error() says why.
    PngDecoder(const std::uint8_t* bytes, std::size_t size);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& error() const { return _error; }
    // Decodes into `height()` rows of `pitch` bytes at `pixels`, top row first. Once only.
    bool decodeInto(std::uint8_t* pixels, int pitch, PixelOrder order);

private:
    struct State;
    State* _state = nullptr;
    int _width = 0;
    int _height = 0;
    std::string _error;
};

} // namespace eng
