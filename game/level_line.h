#pragma once
// A horizontal line drawn with a mouse lies at one height. The recogniser cannot stretch a
// path without height to its square and names it "Unknown"; the game reads it by this rule
// instead, in play and in practice alike.

#include "recognizer/point2d.h"

namespace com::zelbo::glyphfury {

// All points at one height, across more than a tap's width.
bool isLevelLine(const DollarRecognizer::Path2D& points);

} // namespace com::zelbo::glyphfury
