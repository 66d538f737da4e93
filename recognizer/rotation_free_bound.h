// A bound from below on a template's distance to the stroke turned by any angle about its centroid,
// from the points' distances to the centre alone, so cheap enough to rank and prune candidates
// before any rotation is searched.
#pragma once

#include "recognizer/distance_pass.h"
#include "recognizer/gesture_template.h"

namespace DollarRecognizer::detail {

// Keeps each point's distance from the centroid of the pass's stroke, which lowerBound reads: the
// bounds on this thread are against the stroke measured last.
void measureRadii(const Pass& pass);

// Every probe turns d_i (the stroke about its centroid c) by some rotation R and measures
// |R d_i + c - t_i| >= ||d_i| - |t_i - c|| >= ||d_i| - |t_i|| - |c|, so the mean of the right side
// bounds the search's result from below. The margin covers the rounding of the probes' sums and of
// this one: a few units in the last place of each point's magnitudes, summed over the points, and
// the square roots of squares that fall below the normal range. Non-finite input gives NaN.
double lowerBound(const Pass& pass, const GestureTemplate& t);

} // namespace DollarRecognizer::detail
