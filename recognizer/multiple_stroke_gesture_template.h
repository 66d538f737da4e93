// A named multi-stroke template, kept exactly as registered; its single-stroke variants are
// built when it is activated.
#pragma once

#include "recognizer/point2d.h"

#include <string>
#include <utility>

namespace DollarRecognizer {

struct MultipleStrokeGestureTemplate {
    std::string name;
    MultiStrokeGesture strokes;

    MultipleStrokeGestureTemplate() = default;
    MultipleStrokeGestureTemplate(std::string templateName, MultiStrokeGesture templateStrokes)
        : name(std::move(templateName)), strokes(std::move(templateStrokes)) {}
};

} // namespace DollarRecognizer
