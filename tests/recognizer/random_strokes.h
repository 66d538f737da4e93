// Seeded generators of strokes for tests that sweep many inputs.
#pragma once

#include "recognizer/point2d.h"

#include <cmath>
#include <random>

namespace recognizer_test {

// A hand-like stroke: a random walk whose heading drifts, at a random size and place.
inline DollarRecognizer::Path2D randomWalk(std::mt19937& rng, int count) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> turn(0.0, 0.6);
    const double scale = std::pow(10.0, 4.0 * unit(rng) - 1.0);
    double heading = 6.283 * unit(rng);
    DollarRecognizer::Path2D points = {{1000.0 * unit(rng), 1000.0 * unit(rng)}};
    for (int i = 1; i < count; ++i) {
        heading += turn(rng);
        const double step = scale * (0.2 + unit(rng));
        points.push_back(
            {points.back().x + step * std::cos(heading), points.back().y + step * std::sin(heading)});
    }
    return points;
}

// The points with Gaussian noise of the given spread.
inline DollarRecognizer::Path2D jittered(std::mt19937& rng, DollarRecognizer::Path2D points, double spread) {
    std::normal_distribution<double> noise(0.0, spread);
    for (DollarRecognizer::Point2D& p : points) {
        p.x += noise(rng);
        p.y += noise(rng);
    }
    return points;
}

} // namespace recognizer_test
