// The golden-section rotation search of many templates against one stroke: the hot loop of
// recognition. Gives, bit for bit, what GeometricRecognizer::distanceAtBestAngle gives.
#pragma once

#include "recognizer/gesture_template.h"
#include "recognizer/point2d.h"

#include <cstddef>
#include <vector>

namespace DollarRecognizer {
class GeometricRecognizer;
}

namespace DollarRecognizer::detail {

// distances[k] = recognizer.distanceAtBestAngle(stroke, *candidates[k]) for every k: the full
// search, which the pruned one below must agree with. Allocates nothing once its buffers have
// grown to the largest stroke and candidate list seen.
void distancesAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates,
                          std::vector<double>& distances);

// The vector instructions the search may use where the processor has them: the widest by default.
// Every form gives the same bits; tests narrow the choice to check each on one machine.
enum class VectorWidth { portable, avx2, avx512 };
bool supportsVectorWidth(VectorWidth width);
void limitVectorWidth(VectorWidth widest);

// A bound from below on the distance of the stroke turned by any angle about its centroid to the
// template, so on distanceAtBestAngle too; not-a-number where the paths differ in length, or are
// not finite, or their squares overflow.
double lowerBoundAtAnyAngle(const Path2D& stroke, const GestureTemplate& aTemplate);

struct BestMatch {
    // candidates.size() when no candidate's distance is below the largest double.
    std::size_t index;
    double distance;
};

// The candidate that a loop over distancesAtBestAngle keeping the first strictly smaller distance
// (starting from the largest double) would pick, and its distance. Searches only the candidates
// that a lower bound cannot rule out. Allocates nothing once its buffers have grown.
BestMatch bestAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates);

} // namespace DollarRecognizer::detail
