// The built-in multi-stroke letters. With y down they read as the capitals T, X, P, D, I and N.
#pragma once

#include "recognizer/point2d.h"

namespace DollarRecognizer {

struct SampleMultiStrokeGestures {
    static MultiStrokeGesture getGestureT();
    static MultiStrokeGesture getGestureX();
    static MultiStrokeGesture getGestureP();
    static MultiStrokeGesture getGestureD();
    static MultiStrokeGesture getGestureI();
    static MultiStrokeGesture getGestureN();
};

} // namespace DollarRecognizer
