// The built-in single-stroke templates, as recorded strokes in drawing order. Every coordinate is
// a whole number; only shape, orientation and direction matter once a template is normalised.
#pragma once

#include "recognizer/point2d.h"

namespace DollarRecognizer {

struct SampleGestures {
    static Path2D getGestureCaret();
    static Path2D getGestureV();
    static Path2D getGestureHorizontal();
    static Path2D getGestureVertical();
    static Path2D getGestureW();
    static Path2D getGestureM();
    static Path2D getGestureZ();
    static Path2D getGestureCustom1();
    static Path2D getGestureCustom2();
};

} // namespace DollarRecognizer
