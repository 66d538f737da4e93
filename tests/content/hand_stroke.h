#pragma once
// A stroke as a hand draws it on a touch screen: the shape copied at some size and place,
// slightly turned and stretched, wobbling, traced at an uneven speed and sampled at 60 Hz.
// Points come in world coordinates (y up), in the order the scene records them.

#include <random>

#include "recognizer/point2d.h"

namespace content_tests {

struct HandStyle {
    double minSize = 180.0; // longer side of the drawn shape, world units
    double maxSize = 420.0;
    double maxTurnDegrees = 10.0;
    double maxStretch = 0.15; // per axis
    double wobble = 0.025;    // smooth drift, a fraction of the size
    double tremor = 1.5;      // per-sample jitter, world units
};

// `shape` is in drawing order, centred, its longer side 1.
DollarRecognizer::Path2D drawByHand(const DollarRecognizer::Path2D& shape, std::mt19937& random,
                                    const HandStyle& style = {});

// The shape at a fixed size and place, sampled evenly: what a perfectly steady hand draws.
DollarRecognizer::Path2D drawExactly(const DollarRecognizer::Path2D& shape);

// What the scene records for a drag through `samples`: the began point, every moved point,
// and the ended point appended once more.
DollarRecognizer::Path2D recordedStroke(const DollarRecognizer::Path2D& samples);

} // namespace content_tests
