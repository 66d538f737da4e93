/*
 * Builds one badge frame in the "key" group for each entry of symbolPaths(): a cream plate with
 * the stroke, one arrowhead and a green start dot. The points are scaled and placed around the
 * badge's centre, which lies off the frame's origin, and the arrow's place is then found by
 * walking along them.
 */
#include "content/art/symbols.h"

#include <cmath>

#include "content/art/pen.h"
#include "content/symbol_paths.h"

namespace content::art {
namespace {

constexpr double badgeY = -symbolBadgeCentre; // cairo's y runs down
constexpr double badgeSize = 62;

const Colour ink = hex(0x3a2d4d);
const Colour startColour = hex(0x36d15a);

void drawSymbol(cairo_t* cr, const SymbolPath& symbol) {
    shape(cr, roundedRect(-badgeSize / 2, badgeY - badgeSize / 2, badgeSize, badgeSize, 16), palette::cream,
          {.outline = 3.4, .shade = 0.12, .shadeDepth = 0.08, .highlight = false});

    // Points run upwards in y, so they are subtracted from the badge's centre to suit cairo.
    std::vector<Pt> points;
    for (const auto& p : symbol.points)
        points.push_back({p.x * symbolPathSize, badgeY - p.y * symbolPathSize});
    line(cr, points, 6.5, ink);

    // An arrowhead a little way along the stroke shows which way to go.
    double travelled = 0, length = 0;
    // The full length is needed before the walk below, because the arrow's distance depends on it.
    for (std::size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double step = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        travelled += step;
        // The arrow waits for 22 units or a fifth of the stroke, whichever is more, but no more
        // than 45 percent of it. A length of 40 gives 18, 100 gives 22 and 150 gives 30.
        if (travelled < std::min(std::max(22.0, length * 0.2), length * 0.45)) continue;
        const std::size_t back = i >= 3 ? i - 3 : 0;
        arrowHead(cr, points[back], points[i], {.lead = 5, .length = 11, .halfWidth = 7, .outline = 2.2},
                  startColour);
        break;
    }
    shape(cr, circle(points.front().x, points.front().y, 6), startColour,
          {.outline = 2.4, .shade = 0.2, .highlight = false});
}

} // namespace

Catalogue symbolArt() {
    Catalogue out;
    for (const SymbolPath& symbol : symbolPaths()) {
        // A reference to the symbol is held, so the table must outlast the catalogue; the shared
        // extent keeps the badge in the same spot in each frame.
        out.push_back(frameArt(
            symbol.frame, "key", "", [&symbol](cairo_t* cr, const Target&) { drawSymbol(cr, symbol); },
            fixedExtent(-symbolFrameWidth / 2, -symbolFrameHeight / 2, symbolFrameWidth, symbolFrameHeight)));
    }
    return out;
}

} // namespace content::art
