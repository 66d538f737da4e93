/*
 * Builds the practice pictures: an open-book button in two states, a slot with its selection-style
 * ring, two panels, and one large drawing per entry of symbolPaths(). The buttons and slot go
 * through the shared helpers of ui.h, which handle the sinking face, while panels and ring are
 * laid down directly, dark shape first. A symbol's drawing scales its points, strokes them, then
 * measures the stroke to place two arrowheads before marking both ends.
 */
#include "content/art/spellbook.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/pen.h"
#include "content/art/ui.h"
#include "content/symbol_paths.h"

namespace content::art {
namespace {

const Colour ink = hex(0x3a2d4d);
const Colour startColour = hex(0x36d15a);

// The large symbol fills this much of its picture's longer side.
constexpr double spellSize = 150;
// A stroke 150 long, centred, leaves 25 units on either side for the line's thickness, the
// arrowheads and the dots.
constexpr double spellFrame = 200;

void bookIcon(cairo_t* cr) {
    // Multiplying x by the side mirrors one page into the other; they meet at x = 0, where the
    // spine is then drawn over the seam.
    for (double side : {-1.0, 1.0}) {
        shape(cr, polygon({{0, -12}, {side * 24, -19}, {side * 24, 15}, {0, 21}}), palette::white,
              {.outline = 2.6, .shade = 0.12, .highlight = false});
    }
    line(cr, {{0, -11}, {0, 20}}, 2.4, palette::outline);
    // A little V on the right-hand page, its start dot green.
    line(cr, {{6, -7}, {12, 8}, {18, -9}}, 3.6, ink);
    shape(cr, circle(6, -7, 3.2), startColour, {.outline = 1.6, .shade = 0.0, .highlight = false});
    line(cr, {{-18, -8}, {-6, -10}}, 2.4, darker(palette::panelEdge, 0.1));
    line(cr, {{-18, -1}, {-6, -3}}, 2.4, darker(palette::panelEdge, 0.1));
    line(cr, {{-18, 6}, {-6, 4}}, 2.4, darker(palette::panelEdge, 0.1));
}

// An empty Icon makes pressable draw the lip and face alone.
void slot(cairo_t* cr, bool pressed) {
    pressable(cr, roundedRect(-37, -37, 74, 74, 18), palette::panel, pressed, false, Icon());
}

// The same outline is stroked twice, 10 wide in dark and 5.5 in gold, which leaves 2.25 units of
// dark on both sides of the gold. The path is built again for the second stroke because
// cairo_stroke clears it.
void ring(cairo_t* cr) {
    cairo_new_path(cr);
    roundedRect(-43, -43, 86, 86, 22)(cr);
    cairo_set_line_width(cr, 10);
    setColour(cr, palette::outline);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedRect(-43, -43, 86, 86, 22)(cr);
    cairo_set_line_width(cr, 5.5);
    setColour(cr, palette::gold);
    cairo_stroke(cr);
}

void card(cairo_t* cr) {
    shape(cr, roundedRect(-135, -136, 270, 280, 26), darker(palette::panelEdge, 0.35),
          {.shade = 0.0, .highlight = false});
    shape(cr, roundedRect(-135, -140, 270, 280, 26), palette::panel,
          {.shade = 0.1, .shadeDepth = 0.04, .highlight = false});
    // The cream area leaves 52 units of panel above it, against 14 below and 15 at the sides.
    flat(cr, roundedRect(-120, -88, 240, 214, 18), palette::cream);
}

void plate(cairo_t* cr) {
    shape(cr, roundedRect(-280, -71, 560, 146, 30), darker(palette::panelEdge, 0.35),
          {.shade = 0.0, .highlight = false});
    shape(cr, roundedRect(-280, -75, 560, 146, 30), palette::panel,
          {.shade = 0.1, .shadeDepth = 0.05, .highlight = false});
}

// The stroke as the player draws it: arrows along the way and a green dot at the start.
void spell(cairo_t* cr, const SymbolPath& symbol) {
    std::vector<Pt> points;
    // Symbol points have y running up and cairo has it running down, hence the minus sign.
    for (const auto& p : symbol.points)
        points.push_back({p.x * spellSize, -p.y * spellSize});
    line(cr, points, 15, ink);

    // along[i] is the distance travelled from the start to point i, so arrows are placed by length
    // and not by point count, whatever the spacing of the points.
    std::vector<double> along(points.size(), 0.0);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    const double length = along.back();
    for (double fraction : {0.3, 0.68}) {
        // Stops at the first point at or past the wanted distance, or at the last one. Eleven
        // points 15 apart give a length of 150: 0.3 asks for 45 and finds point 3, 0.68 asks for
        // 102 and finds point 7 at 105. A symbol needs at least two points, since the search
        // begins at 1.
        std::size_t i = 1;
        while (i + 1 < points.size() && along[i] < length * fraction)
            ++i;
        // Taking the direction from up to four points back evens out short segments on a curve;
        // near the start it falls back to point 0.
        const std::size_t back = i >= 4 ? i - 4 : 0;
        arrowHead(cr, points[back], points[i], {.lead = 10, .length = 24, .halfWidth = 15, .outline = 3.0},
                  startColour);
    }
    shape(cr, circle(points.back().x, points.back().y, 7), ink,
          {.outline = 2.4, .shade = 0.0, .highlight = false});
    // The start dot comes last so that it stays on top where the stroke passes or ends near its
    // own beginning.
    shape(cr, circle(points.front().x, points.front().y, 14), startColour,
          {.outline = 3.2, .shade = 0.2, .highlight = false});
}

} // namespace

Catalogue spellbookArt() {
    Catalogue out;
    out.push_back(imageArt("btn-practice.png", "btn-practice", [](cairo_t* cr, const Target&) {
        roundButton(cr, 40, palette::buttonPurple, false, &bookIcon);
    }));
    out.push_back(imageArt("btn-practice-press.png", "btn-practice", [](cairo_t* cr, const Target&) {
        roundButton(cr, 40, palette::buttonPurple, true, &bookIcon);
    }));
    out.push_back(
        imageArt("practice-slot.png", "practice-slot", [](cairo_t* cr, const Target&) { slot(cr, false); }));
    out.push_back(imageArt("practice-slot-press.png", "practice-slot",
                           [](cairo_t* cr, const Target&) { slot(cr, true); }));
    out.push_back(imageArt("practice-ring.png", "", [](cairo_t* cr, const Target&) { ring(cr); }));
    out.push_back(imageArt("practice-card.png", "", [](cairo_t* cr, const Target&) { card(cr); }));
    out.push_back(imageArt("practice-plate.png", "", [](cairo_t* cr, const Target&) { plate(cr); }));
    // The lambda refers to the symbol without copying it, so the table behind symbolPaths() has to
    // live as long as the catalogue. The fixed 200 by 200 extent gives these pictures one common
    // size and centre.
    for (const SymbolPath& symbol : symbolPaths()) {
        out.push_back(imageArt(
            "spell-" + symbol.frame, "", [&symbol](cairo_t* cr, const Target&) { spell(cr, symbol); },
            fixedExtent(-spellFrame / 2, -spellFrame / 2, spellFrame, spellFrame)));
    }
    return out;
}

} // namespace content::art
