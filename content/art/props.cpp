/*
 * Draws small objects by layering the pen helpers: a shaded, outlined body first, then flat
 * details and strokes on top. Proportions are mostly fractions of the requested size, so a prop
 * keeps its look when scaled, while outlines and a few minimum widths stay in fixed units. Later
 * calls cover earlier ones, so the order of drawing within a function decides what is in front.
 * The sack reuses the coin; the other props stand alone.
 */
#include "content/art/props.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/pen.h"

namespace content::art {

// The coin turns by squeezing its width while its height stays. With size 40 and turn 0.5 the face
// is 20 wide and 40 high, and the edge ellipse behind it, shifted right by 2.4, shows as a rim on
// the right side alone.
void coin(cairo_t* cr, double x, double y, double size, double turn) {
    const double r = size / 2;
    // The sign of the turn is dropped, and the floor of 0.12 keeps a sliver visible when the coin
    // is edge-on.
    const double w = std::max(0.12, std::fabs(turn));
    // The edge shows as the coin turns away.
    if (w < 0.95)
        shape(cr, ellipse(x + r * 0.12, y, r * w + 1.5, r), palette::coinEdge,
              {.shade = 0.2, .highlight = false});
    shape(cr, ellipse(x, y, r * w, r), palette::gold, {.outline = outlineWidth * 0.8, .shade = 0.25});
    // A narrow coin has no room for the inner ring and the glint, so both are left out.
    if (w > 0.4) {
        cairo_new_path(cr);
        ellipse(x, y, r * w * 0.62, r * 0.62)(cr);
        cairo_set_line_width(cr, std::max(1.2, size * 0.06));
        setColour(cr, palette::coinEdge);
        cairo_stroke(cr);
        flat(cr, ellipse(x - r * w * 0.3, y - r * 0.35, r * w * 0.18, r * 0.14), lighter(palette::gold, 0.8));
    }
}

void flame(cairo_t* cr, double x, double y, double size, double flicker) {
    const double h = size, w = size * 0.62;
    // One layer of the flame. The first factor narrows the whole tongue, while the second lowers
    // just the points above the centre.
    auto tongue = [&](double sx, double sy, double lean) {
        return blob({{x, y - h * 0.55 * sy + lean},
                     {x + w * 0.28 * sx + lean * 0.4, y - h * 0.12 * sy},
                     {x + w * 0.5 * sx, y + h * 0.2},
                     {x, y + h * 0.45},
                     {x - w * 0.5 * sx, y + h * 0.2},
                     {x - w * 0.3 * sx + lean * 0.4, y - h * 0.05 * sy}});
    };
    // The inner layers get 0.6 and 0.3 of this lean, so the outer flame moves the most.
    const double lean = flicker * size * 0.12;
    shape(cr, tongue(1.0, 1.0, lean), palette::fire, {.shade = 0.22, .highlight = false});
    flat(cr, moved(tongue(0.6, 0.62, lean * 0.6), 0, h * 0.12), hex(0xffa23a));
    flat(cr, moved(tongue(0.34, 0.34, lean * 0.3), 0, h * 0.22), palette::flameCore);
}

void crystal(cairo_t* cr, double x, double y, double size) {
    const double h = size;
    // The pivot lies near the lower end of the shard, not at its middle, so tilted shards fan out
    // from a common base.
    auto shard = [&](double cx, double cy, double len, double width, double angle) {
        return turned(polygon({{cx, cy - len * 0.5},
                               {cx + width * 0.5, cy - len * 0.2},
                               {cx + width * 0.5, cy + len * 0.35},
                               {cx, cy + len * 0.5},
                               {cx - width * 0.5, cy + len * 0.35},
                               {cx - width * 0.5, cy - len * 0.2}}),
                      cx, cy + len * 0.4, angle);
    };
    // The side shards are drawn before the upright one, which then stands in front of them. The
    // negative angle leans this one to the left.
    shape(cr, shard(x - h * 0.22, y + h * 0.08, h * 0.65, h * 0.26, -28), lighter(palette::ice, 0.2),
          {.shade = 0.25});
    shape(cr, shard(x + h * 0.22, y + h * 0.1, h * 0.6, h * 0.26, 30), lighter(palette::ice, 0.2),
          {.shade = 0.25});
    shape(cr, shard(x, y, h, h * 0.34, 0), palette::ice, {.shade = 0.25});
    line(cr, {{x - h * 0.05, y - h * 0.3}, {x - h * 0.05, y + h * 0.25}}, size * 0.07, palette::white, 0.85);
}

void hourglass(cairo_t* cr, double x, double y, double size, double tilt) {
    // From here to the restore the coordinates are relative to the hourglass's own centre, so the
    // tilt turns every part together.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt * std::numbers::pi / 180.0);
    const double h = size, w = size * 0.62;
    // The glass, with sand settling in the lower bulb.
    shape(cr,
          blob({{-w * 0.42, -h * 0.36},
                {w * 0.42, -h * 0.36},
                {w * 0.1, 0},
                {w * 0.42, h * 0.36},
                {-w * 0.42, h * 0.36},
                {-w * 0.1, 0}}),
          hex(0xe9f7ff), {.shade = 0.12});
    flat(cr, polygon({{-w * 0.3, h * 0.33}, {w * 0.3, h * 0.33}, {0, h * 0.1}}), palette::slow);
    flat(cr, polygon({{-w * 0.16, -h * 0.2}, {w * 0.16, -h * 0.2}, {0, -h * 0.04}}), palette::slow);
    line(cr, {{0, -h * 0.04}, {0, h * 0.2}}, 1.6, darker(palette::slow, 0.2));
    // The caps come after the glass and cover its flat ends. They span 0.36 to 0.5 of the height
    // on either side, which brings the total to the requested size.
    shape(cr, roundedRect(-w * 0.55, -h * 0.5, w * 1.1, h * 0.14, 2.5), palette::wood,
          {.outline = outlineWidth * 0.8, .shade = 0.2, .highlight = false});
    shape(cr, roundedRect(-w * 0.55, h * 0.36, w * 1.1, h * 0.14, 2.5), palette::wood,
          {.outline = outlineWidth * 0.8, .shade = 0.2, .highlight = false});
    cairo_restore(cr);
}

// The phase counts whole turns of the sway, so phases 0 and 1 give the same picture and an
// animation between them loops.
void miniTornado(cairo_t* cr, double x, double y, double size, double phase) {
    const double h = size;
    std::vector<Pt> left, right;
    const int rings = 5;
    // A funnel wide at the top, narrow at the bottom, swaying with the phase.
    for (int i = 0; i <= rings; ++i) {
        const double t = static_cast<double>(i) / rings;
        const double cy = y - h * 0.5 + t * h;
        // The half width shrinks from 0.48 of the height at the top to 0.10 at the tip.
        const double half = h * (0.48 - 0.38 * t);
        // The last factor t pins the top ring in place and lets the sway grow towards the tip.
        const double sway = std::sin(phase * 2 * std::numbers::pi + t * 3.0) * h * 0.08 * t;
        left.push_back({x - half + sway, cy});
        right.push_back({x + half + sway, cy});
    }
    std::vector<Pt> outlinePts = right;
    // The right side runs downwards, so the left side is appended bottom to top. Adding it in its
    // own order would make the outline cross itself.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        outlinePts.push_back(*it);
    shape(cr, blob(outlinePts), lighter(palette::storm, 0.35), {.shade = 0.25, .highlight = false});
    // The first and last rings are the ends of the funnel and get no band.
    for (int i = 1; i < rings; ++i) {
        const Pt a = left[static_cast<std::size_t>(i)], b = right[static_cast<std::size_t>(i)];
        cairo_new_path(cr);
        cairo_move_to(cr, a.x + 1.5, a.y);
        cairo_curve_to(cr, a.x + (b.x - a.x) * 0.3, a.y + h * 0.07, a.x + (b.x - a.x) * 0.7, a.y + h * 0.07,
                       b.x - 1.5, b.y - h * 0.02);
        cairo_set_line_width(cr, std::max(1.4, h * 0.05));
        setColour(cr, palette::stormDeep);
        cairo_stroke(cr);
    }
}

void coinSack(cairo_t* cr, double x, double y, double size) {
    const double h = size, w = size * 0.9;
    // These two coins come first so that the sack lies over them where they meet; the third is
    // drawn last, as an emblem on the front.
    coin(cr, x - w * 0.18, y - h * 0.42, h * 0.3, 0.9);
    coin(cr, x + w * 0.14, y - h * 0.46, h * 0.3, 0.6);
    shape(cr,
          blob({{x - w * 0.22, y - h * 0.3},
                {x + w * 0.22, y - h * 0.3},
                {x + w * 0.5, y + h * 0.15},
                {x + w * 0.3, y + h * 0.45},
                {x - w * 0.3, y + h * 0.45},
                {x - w * 0.5, y + h * 0.15}}),
          hex(0xe2c08a), {.shade = 0.3});
    limb(cr, {{x - w * 0.24, y - h * 0.26}, {x + w * 0.24, y - h * 0.26}}, h * 0.07, hex(0xa8653a), 1.8);
    coin(cr, x + w * 0.05, y + h * 0.12, h * 0.34, 1.0);
}

void snowflake(cairo_t* cr, double x, double y, double size, Colour colour) {
    const double r = size / 2;
    // The first pass draws the whole flake wider in the outline colour and the second fills it in.
    // Outlining arm by arm would leave dark edges across the arms already drawn. At size 9 the two
    // widths are 6.56 and 1.44.
    for (int pass = 0; pass < 2; ++pass) {
        const double width = pass == 0 ? size * 0.16 + 2 * outlineWidth * 0.8 : size * 0.16;
        const Colour c = pass == 0 ? palette::outline : colour;
        for (int k = 0; k < 6; ++k) {
            // Arms are 60 degrees apart, and the quarter turn taken off points the first one
            // straight up.
            const double a = k * std::numbers::pi / 3 - std::numbers::pi / 2;
            const double ca = std::cos(a), sa = std::sin(a);
            line(cr, {{x, y}, {x + ca * r, y + sa * r}}, width, c);
            const double bx = x + ca * r * 0.55, by = y + sa * r * 0.55;
            for (double side : {-1.0, 1.0}) {
                // Each arm carries two twigs, 0.8 radians (about 46 degrees) to either side of its
                // direction.
                const double b = a + side * 0.8;
                line(cr, {{bx, by}, {bx + std::cos(b) * r * 0.32, by + std::sin(b) * r * 0.32}}, width, c);
            }
        }
    }
}

void lightning(cairo_t* cr, double x, double y, double size, Colour colour) {
    const double h = size, w = size * 0.6;
    shape(cr,
          polygon({{x + w * 0.15, y - h * 0.5},
                   {x - w * 0.42, y + h * 0.06},
                   {x - w * 0.02, y + h * 0.06},
                   {x - w * 0.18, y + h * 0.5},
                   {x + w * 0.45, y - h * 0.1},
                   {x + w * 0.04, y - h * 0.1}}),
          colour, {.shade = 0.2});
}

void star(cairo_t* cr, double x, double y, double outer, double inner, int points, Colour colour,
          double outline) {
    std::vector<Pt> p;
    // Corners alternate between the outer and inner radius, starting with an outer one at the top.
    // Four points give eight corners, 45 degrees apart.
    for (int k = 0; k < points * 2; ++k) {
        const double a = k * std::numbers::pi / points - std::numbers::pi / 2;
        const double r = k % 2 ? inner : outer;
        p.push_back({x + std::cos(a) * r, y + std::sin(a) * r});
    }
    shape(cr, polygon(p), colour, {.outline = outline, .shade = 0.15, .highlight = false});
}

} // namespace content::art
