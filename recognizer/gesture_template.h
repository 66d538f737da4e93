// A named single-stroke template in normalised form.
#pragma once

#include "recognizer/point2d.h"

#include <string>
#include <utility>
#include <vector>

namespace DollarRecognizer {

struct GestureTemplate {
    std::string name;
    Path2D points;
    // Filled only for the variants built from multi-stroke templates.
    Point2D startUnitVector;
    std::vector<double> vectorized;

    GestureTemplate() = default;
    GestureTemplate(std::string templateName, Path2D templatePoints, Point2D startVector = {},
                    std::vector<double> vector = {})
        : name(std::move(templateName)), points(std::move(templatePoints)), startUnitVector(startVector),
          vectorized(std::move(vector)) {}
};

} // namespace DollarRecognizer
