/*
 * Builds a stroke by looking a symbol's template up by name, measuring its bounding box and
 * mapping its points, last to first, around the requested centre.
 */
#include "tests/game/strokes.h"

#include <algorithm>
#include <map>

#include "recognizer/sample_gestures.h"

namespace game_tests {

std::vector<eng::Vec2> strokeFor(const std::string& symbol, eng::Vec2 centre, float size) {
    using DollarRecognizer::SampleGestures;
    static const std::map<std::string, DollarRecognizer::Path2D (*)()> templates = {
        {"Caret", &SampleGestures::getGestureCaret},     {"V", &SampleGestures::getGestureV},
        {"Horizontal", &SampleGestures::getGestureHorizontal}, {"W", &SampleGestures::getGestureW},
        {"M", &SampleGestures::getGestureM},             {"Custom1", &SampleGestures::getGestureCustom1},
        {"Custom2", &SampleGestures::getGestureCustom2}};
    // A name missing from the table makes at() throw std::out_of_range.
    const DollarRecognizer::Path2D points = templates.at(symbol)();
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // One scale for both axes keeps the proportions: a 200 by 100 template at size 260 becomes 260
    // by 130. Dividing by the longer side also lets a perfectly flat line through without a
    // division by zero.
    const double scale = static_cast<double>(size) / std::max(maxX - minX, maxY - minY);
    std::vector<eng::Vec2> stroke;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        stroke.emplace_back(static_cast<float>(static_cast<double>(centre.x) + (it->x - (minX + maxX) / 2) * scale),
                            static_cast<float>(static_cast<double>(centre.y) + (it->y - (minY + maxY) / 2) * scale));
    }
    return stroke;
}

} // namespace game_tests
