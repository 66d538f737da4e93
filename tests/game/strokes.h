#pragma once
// Strokes a player could draw for each symbol: the symbol's template points, drawn
// from its end to its start (the scene hands the recogniser the stroke reversed),
// fitted into a box of the screen.

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace game_tests {

std::vector<eng::Vec2> strokeFor(const std::string& symbol, eng::Vec2 centre = {320, 420}, float size = 260);

} // namespace game_tests
