// Shared helpers of the recogniser tests: the game's recogniser, stroke transforms and stdout capture.
#pragma once

#include "recognizer/geometric_recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace recognizer_test {

using DollarRecognizer::GeometricRecognizer;
using DollarRecognizer::Path2D;
using DollarRecognizer::Point2D;

// The names the game scene activates, in its order.
inline const std::vector<std::string>& gameNames() {
    static const std::vector<std::string> names = {"Caret",   "V",       "W",          "M",
                                                   "Custom1", "Custom2", "Horizontal", "0"};
    return names;
}

inline GeometricRecognizer gameRecognizer() {
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    recognizer.activateTemplates(gameNames());
    return recognizer;
}

// Every coordinate negated: half a turn about the origin.
inline Path2D halfTurned(Path2D points) {
    for (Point2D& p : points) {
        p = {-p.x, -p.y};
    }
    return points;
}

// What the game hands over for a stroke drawn as a symbol picture shows it: y up, end first.
inline Path2D yNegatedReversed(Path2D points) {
    for (Point2D& p : points) {
        p.y = -p.y;
    }
    std::reverse(points.begin(), points.end());
    return points;
}

// Runs the action and returns what it wrote to stdout.
inline std::string capturedStdout(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

} // namespace recognizer_test
