// The stroke each enemy symbol asks the player to draw, derived from the recogniser's own
// templates. The game hands the recogniser the player's stroke reversed and in y-up world
// coordinates, and the recogniser's rotation search also accepts a template turned by half a
// turn, so a template T is matched by an on-screen stroke reverse(T) or reverse(T turned 180°).
// Each symbol takes whichever of the two reads naturally; the symbol pictures, the tests and
// the demo player all draw exactly these paths.
#pragma once

#include <string>
#include <vector>

#include "recognizer/point2d.h"

namespace content {

struct SymbolPath {
    std::string name;  // the recogniser's template name, e.g. "Caret"
    std::string frame; // the symbol's sprite frame, e.g. "caret.png"
    // In drawing order, y up, centred on (0, 0); the longer side of its bounding box is 1.
    DollarRecognizer::Path2D points;
};

// Where a symbol frame draws its path, in phone units from the frame's centre, y up. The frame
// is much taller than its badge: the symbol sprite sits at the enemy's centre and the badge must
// show above the enemy's head.
inline constexpr double symbolFrameWidth = 84, symbolFrameHeight = 234;
inline constexpr double symbolBadgeCentre = 84; // above the frame's centre
inline constexpr double symbolPathSize = 46;    // the path's longer side

// Every symbol, in the order of the symbol table (game/symbols.h).
const std::vector<SymbolPath>& symbolPaths();

// Null for a name without a symbol.
const SymbolPath* findSymbolPath(const std::string& name);

} // namespace content
