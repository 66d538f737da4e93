// Feeds arbitrary point lists to recognize and Multirecognize. Input: one flags byte (bit 0: the
// cosine matcher, bit 1: points as raw doubles), then points, each a control byte (bit 0: start a
// new stroke) and either two little-endian int16 or two raw doubles. Beyond not crashing, it checks
// that a match has a finite score and that recognize agrees bit for bit with the plain members.
#include "recognizer/geometric_recognizer.h"
#include "tests/recognizer/plain_form.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>

using DollarRecognizer::GeometricRecognizer;
using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::Path2D;
using DollarRecognizer::RecognitionResult;

namespace {

const GeometricRecognizer& singleStroke() {
    static const GeometricRecognizer recognizer = [] {
        GeometricRecognizer r;
        r.loadTemplates();
        r.activateTemplates({"Caret", "V", "W", "M", "Custom1", "Custom2", "Horizontal", "0"});
        return r;
    }();
    return recognizer;
}

const GeometricRecognizer& multiStroke() {
    static const GeometricRecognizer recognizer = [] {
        GeometricRecognizer r;
        r.loadMultistrokeTemplates();
        r.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"});
        return r;
    }();
    return recognizer;
}

void require(bool condition) {
    if (!condition) std::abort();
}

using recognizer_plain::plainRecognize;
using recognizer_plain::sameBits;

MultiStrokeGesture readStrokes(const std::uint8_t* data, std::size_t size, bool rawDoubles) {
    MultiStrokeGesture strokes(1);
    const std::size_t record = rawDoubles ? 17 : 5;
    for (std::size_t at = 0; at + record <= size; at += record) {
        if ((data[at] & 1U) != 0 && !strokes.back().empty()) strokes.emplace_back();
        double x = 0.0;
        double y = 0.0;
        if (rawDoubles) {
            std::memcpy(&x, data + at + 1, sizeof x);
            std::memcpy(&y, data + at + 9, sizeof y);
        } else {
            std::int16_t ix = 0;
            std::int16_t iy = 0;
            std::memcpy(&ix, data + at + 1, sizeof ix);
            std::memcpy(&iy, data + at + 3, sizeof iy);
            x = ix;
            y = iy;
        }
        strokes.back().push_back({x, y});
    }
    return strokes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The recogniser's diagnostic lines would drown the fuzzer's own output.
    std::cout.setstate(std::ios::badbit);
    singleStroke();
    multiStroke();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool protractor = (data[0] & 1U) != 0;
    const std::string method = protractor ? "protractor" : "goldenSearch";
    const MultiStrokeGesture strokes = readStrokes(data + 1, size - 1, (data[0] & 2U) != 0);
    Path2D joined;
    for (const Path2D& stroke : strokes) {
        joined.insert(joined.end(), stroke.begin(), stroke.end());
    }

    const RecognitionResult single = singleStroke().recognize(joined, method);
    require(!single.name.empty());
    if (!protractor) {
        require(single.name == "Unknown" || std::isfinite(single.score));
        if (joined.size() <= 400) {
            const RecognitionResult plain = plainRecognize(singleStroke(), joined);
            require(single.name == plain.name && sameBits(single.score, plain.score));
        }
    }
    const RecognitionResult multi = multiStroke().Multirecognize(strokes, method);
    require(!multi.name.empty());
    if (!protractor) require(multi.name == "Unknown" || std::isfinite(multi.score));
    return 0;
}
