/*
 * Paints the full-screen pictures: grounds, lane maps and the splash screen. A number selects the
 * palette, the kind of detail and the random seed, and positions are worked out from the target's
 * screen size, so pictures adapt to the screen. The map code builds one arena outline and reuses
 * it at several sizes for outline, kerb and clip, then adds the plaza and the roadside objects.
 * Scattered details come from a seeded generator whose calls form one sequence, so adding or
 * removing a draw shifts everything placed after it. The catalogue built at the end only stores
 * drawing functions; they run when the pictures are rasterised.
 */
#include "content/art/scenery.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "content/art/enemies.h"
#include "content/art/heroes.h"
#include "content/art/pen.h"
#include "content/art/props.h"

namespace content::art {
namespace {

constexpr double pi = std::numbers::pi;

// A small fixed generator, so every bake draws the same scenery.
class Dice {
public:
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    explicit Dice(std::uint32_t seed) : _state(seed * 747796405u + 2891336453u) {}
    double next() {
        _state = _state * 1664525u + 1013904223u;
        // The upper 24 bits are used, as the low bits of such a generator repeat quickly. The
        // result is at least 0 and below 1.
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 24);
    }
    double between(double a, double b) { return a + (b - a) * next(); }

private:
    std::uint32_t _state;
};

struct Ground {
    Colour base, patch, tuft, accent1, accent2;
};

// Numbers outside 1 to 5 get the last palette, which is how the sixth ground is chosen.
Ground groundOf(int n) {
    switch (n) {
    case 1:
        return {hex(0x8fd16a), hex(0xa2dc7f), hex(0x6fb44f), hex(0xffffff), hex(0xffe066)};
    case 2:
        return {hex(0xd6a45e), hex(0xe2b673), hex(0xb88442), hex(0xff8c2e), hex(0xd9542b)};
    case 3:
        return {hex(0xf0d28e), hex(0xf7e0a8), hex(0xd8b16a), hex(0x7dbb5a), hex(0xc9905a)};
    case 4:
        return {hex(0xe3f0fa), hex(0xf7fbff), hex(0xbcd6ea), hex(0x9fd3f0), hex(0x5fa86a)};
    case 5:
        return {hex(0x5c70b0), hex(0x6a7fbf), hex(0x4a5c98), hex(0xfff08a), hex(0x9fd0ff)};
    default:
        return {hex(0x6e5f63), hex(0x7c6c70), hex(0x54484b), hex(0xff7a2c), hex(0xffc04a)};
    }
}

// The position is the foot of the middle blade. The outer blades are shorter and lean outwards.
void tuft(cairo_t* cr, double x, double y, double s, Colour c) {
    line(cr, {{x - 5 * s, y}, {x - 7 * s, y - 8 * s}}, 2.4 * s, c);
    line(cr, {{x, y}, {x, y - 11 * s}}, 2.4 * s, c);
    line(cr, {{x + 5 * s, y}, {x + 7 * s, y - 8 * s}}, 2.4 * s, c);
}

// Five petals sit on a ring of radius 4 with radius 3.2 each, so neighbours overlap, and the
// centre goes on last to cover where they meet.
void flower(cairo_t* cr, double x, double y, double s, Colour petal, Colour centre) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * pi / 5;
        flat(cr, circle(x + std::cos(a) * 4 * s, y + std::sin(a) * 4 * s, 3.2 * s), petal);
    }
    flat(cr, circle(x, y, 2.6 * s), centre);
}

void pebble(cairo_t* cr, double x, double y, double s, Colour c) {
    shape(cr, ellipse(x, y, 7 * s, 5 * s), c, {.outline = 2.0, .shade = 0.3, .highlight = false});
}

void drawGround(cairo_t* cr, int n, const Target& t) {
    const Ground g = groundOf(n);
    const double w = t.screenWidth, h = t.screenHeight;
    setColour(cr, g.base);
    cairo_paint(cr);
    // Seeding by number gives each ground its own layout, which repeats on the next call.
    Dice dice(static_cast<std::uint32_t>(n * 101));
    // The count follows the area, so density stays the same on larger screens: 400 by 900 units
    // gives 40 patches, and 163 details further down.
    const int patches = static_cast<int>(w * h / 9000);
    for (int i = 0; i < patches; ++i) {
        // Patches may start 40 units outside the screen, so some are cut by the border instead of
        // stopping short of it. Every third one is a darker base colour, the others use the patch
        // colour.
        const double x = dice.between(-40, w + 40), y = dice.between(-40, h + 40);
        flat(cr, ellipse(x, y, dice.between(30, 80), dice.between(18, 40)),
             i % 3 ? g.patch : darker(g.base, 0.08), 0.75);
    }
    const int details = static_cast<int>(w * h / 2200);
    for (int i = 0; i < details; ++i) {
        const double x = dice.between(0, w), y = dice.between(0, h), s = dice.between(0.8, 1.3);
        // One draw picks the detail, and the limits below are cumulative. In the first ground 0.6,
        // 0.8 and 0.9 mean 60 percent tufts, 20 and 10 percent flowers of two colours, and 10
        // percent pebbles.
        const double kind = dice.next();
        switch (n) {
        case 1:
            if (kind < 0.6)
                tuft(cr, x, y, s, g.tuft);
            else if (kind < 0.8)
                flower(cr, x, y, s, g.accent1, g.accent2);
            else if (kind < 0.9)
                flower(cr, x, y, s, hex(0xff9fc8), g.accent2);
            else
                pebble(cr, x, y, s * 0.8, palette::stone);
            break;
        case 2:
            if (kind < 0.45)
                tuft(cr, x, y, s, g.tuft);
            else if (kind < 0.85) {
                // Moving the origin to the leaf first makes it spin about its own centre; rotating
                // alone would swing it around the screen corner. The limit 0.65 halves the range
                // from 0.45 to 0.85 between the two accent colours.
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, dice.between(0, 2 * pi));
                flat(cr, ellipse(0, 0, 7 * s, 3.5 * s), kind < 0.65 ? g.accent1 : g.accent2, 0.9);
                cairo_restore(cr);
            } else
                pebble(cr, x, y, s * 0.8, hex(0xa08a70));
            break;
        case 3:
            if (kind < 0.5) {
                // A low arch 28 units wide before scaling, stroked and left open.
                cairo_new_path(cr);
                cairo_move_to(cr, x - 14 * s, y);
                cairo_curve_to(cr, x - 6 * s, y - 5 * s, x + 6 * s, y - 5 * s, x + 14 * s, y);
                cairo_set_line_width(cr, 2.2 * s);
                setColour(cr, g.tuft, 0.7);
                cairo_stroke(cr);
            } else if (kind < 0.58) {
                shape(cr, roundedRect(x - 4 * s, y - 16 * s, 8 * s, 18 * s, 4 * s), g.accent1,
                      {.outline = 2.0, .shade = 0.25, .highlight = false});
                shape(cr, roundedRect(x - 11 * s, y - 10 * s, 6 * s, 8 * s, 3 * s), g.accent1,
                      {.outline = 2.0, .shade = 0.25, .highlight = false});
            } else
                pebble(cr, x, y, s * 0.7, g.accent2);
            break;
        case 4:
            if (kind < 0.5)
                flat(cr, ellipse(x, y, 14 * s, 4 * s), g.tuft, 0.6);
            else if (kind < 0.75)
                snowflake(cr, x, y, 9 * s, g.accent1);
            else if (kind < 0.85)
                tuft(cr, x, y, s * 0.8, g.accent2);
            else
                pebble(cr, x, y, s * 0.7, hex(0xc9d3dc));
            break;
        case 5:
            if (kind < 0.5)
                tuft(cr, x, y, s, g.tuft);
            else if (kind < 0.7) {
                // A wide, faint disc under a small, bright one reads as a glow.
                flat(cr, circle(x, y, 7 * s), g.accent1, 0.18);
                flat(cr, circle(x, y, 2.6 * s), g.accent1, 0.95);
            } else if (kind < 0.9)
                flower(cr, x, y, s, g.accent2, hex(0xffffff));
            else
                pebble(cr, x, y, s * 0.8, hex(0x8a94b8));
            break;
        default:
            if (kind < 0.3) {
                // The crack grows from its last point: each of three steps goes down by 6 to 14
                // and sideways by up to 14, so it never doubles back upwards.
                std::vector<Pt> crack{{x, y}};
                for (int k = 0; k < 3; ++k)
                    crack.push_back(
                        {crack.back().x + dice.between(-14, 14), crack.back().y + dice.between(6, 14)});
                // The same points are stroked twice, wide and faint and then thin and bright, for
                // a hot core with a halo.
                line(cr, crack, 4.5 * s, g.accent1, 0.35);
                line(cr, crack, 1.8 * s, g.accent2, 0.9);
            } else if (kind < 0.8)
                pebble(cr, x, y, s, hex(0x8a7a7e));
            else
                tuft(cr, x, y, s * 0.8, hex(0x4a3e40));
            break;
        }
    }
}

// The fill covers the lanes, the edge colours the kerb, seams and plaza marks, and the detail goes
// into speckles and board shades.
struct Path {
    Colour fill, edge, detail;
};

Path pathOf(int n) {
    switch (n) {
    case 1:
        return {hex(0xcfa36d), hex(0x9c6f43), hex(0xb88c58)};
    case 2:
        return {hex(0xc4c0b8), hex(0x8a857c), hex(0xa8a39a)};
    case 3:
        return {hex(0xc98c4e), hex(0x8a5a2e), hex(0xa86f3a)};
    case 4:
        return {hex(0xe6d3a6), hex(0xb39b6a), hex(0xcbb586)};
    default:
        return {hex(0xb3aeb6), hex(0x7b7580), hex(0x99939e)};
    }
}

// A stone's or plank's own small variation of the path colour.
Colour tint(Colour c, double u) {
    return mix(darker(c, 0.1), lighter(c, 0.15), u);
}

// The centre line of the horizontal lane is laneY and that of the vertical one laneX. The plaza is
// centred on the vertical lane at plazaY, which is worked out separately from laneY.
struct Arena {
    double w, h, laneY, laneX, plazaY;
};

// The width is the full width of a lane, so the plaza's radius of 118 reaches well beyond the 62
// on either side of the centre line.
constexpr double laneWidth = 124, plazaRadius = 118;

Arena arenaFor(const Target& t) {
    // The hero stands with its feet on the screen's centre line; the plaza is centred on it.
    return {t.screenWidth, t.screenHeight, t.screenHeight / 2 - t.laneAboveCentre, t.screenWidth / 2,
            t.screenHeight / 2 - 62};
}

// Appends both lanes and the plaza disc to the current path, so a caller that wants just this
// shape must start with an empty path. The lanes run 20 units past the screen, which keeps their
// ends out of view.
void arenaShape(cairo_t* cr, const Arena& a, double grow) {
    cairo_rectangle(cr, -20, a.laneY - laneWidth / 2 - grow, a.w + 40, laneWidth + 2 * grow);
    cairo_rectangle(cr, a.laneX - laneWidth / 2 - grow, -20, laneWidth + 2 * grow, a.h + 40);
    // Without a new sub-path the arc would be joined to the previous rectangle by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.laneX, a.plazaY, plazaRadius + grow, 0, 2 * pi);
    cairo_close_path(cr);
}

// Several patterns cover the whole screen, not just the lanes, and rely on the clip set by the
// caller to stay inside the arena.
void pathTexture(cairo_t* cr, int n, const Arena& a, const Path& p) {
    Dice dice(static_cast<std::uint32_t>(500 + n));
    switch (n) {
    case 1:
    case 4:
        for (int i = 0; i < static_cast<int>(a.w * a.h / 900); ++i) {
            const double x = dice.between(0, a.w), y = dice.between(0, a.h);
            flat(cr, ellipse(x, y, dice.between(2, 5), dice.between(1.5, 3.5)), i % 2 ? p.detail : p.edge,
                 0.6);
        }
        break;
    case 2: {
        for (double y = 0; y < a.h; y += 40) {
            // Alternates between 0 and 30, half a stone, so the joints of neighbouring rows do not
            // line up. Starting the row at minus the shift keeps the left border covered.
            const double shift = std::fmod(y / 40, 2) * 30;
            for (double x = -shift; x < a.w; x += 60) {
                // Each stone fills 56 by 36 of a 60 by 40 cell, and the path colour already
                // painted below shows through as the joints.
                shape(cr, roundedRect(x + 2, y + 2, 56, 36, 6), tint(p.fill, dice.next()),
                      {.outline = 2.2, .shade = 0.15, .highlight = false});
            }
        }
        break;
    }
    case 3:
        // Boards lie across the direction of travel: upright ones along the horizontal lane, then
        // level ones along the vertical lane.
        for (double x = 0; x < a.w; x += 22) {
            flat(cr, roundedRect(x + 1, a.laneY - laneWidth / 2, 20, laneWidth, 3),
                 mix(p.fill, p.detail, dice.next()));
            line(cr, {{x, a.laneY - laneWidth / 2}, {x, a.laneY + laneWidth / 2}}, 2.2, p.edge);
        }
        for (double y = 0; y < a.h; y += 22) {
            // Boards whose middle falls inside the horizontal lane are skipped, so they do not
            // cover its planks. With laneY at 400, the board at 330 has its middle at 341, 59
            // away, and is left out; the one at 308 is 81 away and is drawn.
            if (std::fabs(y + 11 - a.laneY) < laneWidth / 2) continue;
            flat(cr, roundedRect(a.laneX - laneWidth / 2, y + 1, laneWidth, 20, 3),
                 mix(p.fill, p.detail, dice.next()));
            line(cr, {{a.laneX - laneWidth / 2, y}, {a.laneX + laneWidth / 2, y}}, 2.2, p.edge);
        }
        break;
    default:
        // Round cobbles in staggered rows, offset by half a cell on every other row.
        for (double y = 0; y < a.h; y += 26) {
            const double shift = std::fmod(y / 26, 2) * 14;
            for (double x = -shift; x < a.w; x += 28) {
                shape(cr, ellipse(x + 14, y + 13, 12.5, 11), tint(p.fill, dice.next()),
                      {.outline = 2.0, .shade = 0.25, .highlight = false});
            }
        }
        break;
    }
}

// The disc has a radius of 102 inside an arena circle of 118, which leaves a band of the path's
// texture visible around it.
void plaza(cairo_t* cr, int n, const Arena& a, const Path& p) {
    shape(cr, circle(a.laneX, a.plazaY, plazaRadius - 16), lighter(p.fill, 0.15),
          {.outline = 3.0, .shade = 0.12, .highlight = false});
    // A ring of glyphs, the arena's namesake.
    cairo_new_path(cr);
    // The ring at 88 and the disc's rim at 102 enclose the marks, whose centres lie midway at 95.
    cairo_arc(cr, a.laneX, a.plazaY, plazaRadius - 30, 0, 2 * pi);
    cairo_set_line_width(cr, 2.4);
    setColour(cr, p.edge, 0.7);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k) {
        const double ang = k * 2 * pi / 12;
        const double x = a.laneX + std::cos(ang) * (plazaRadius - 23),
                     y = a.plazaY + std::sin(ang) * (plazaRadius - 23);
        const double r = 4.5;
        // Three marks take turns around the ring, and the map number shifts where the cycle
        // starts: map 1 begins with the upward chevron, map 3 with the downward one.
        switch ((k + n) % 3) {
        case 0:
            line(cr, {{x - r, y - r}, {x, y + r}, {x + r, y - r}}, 2.2, p.edge, 0.8);
            break;
        case 1:
            line(cr, {{x - r, y + r}, {x, y - r}, {x + r, y + r}}, 2.2, p.edge, 0.8);
            break;
        default:
            line(cr, {{x - r, y}, {x + r, y}}, 2.2, p.edge, 0.8);
            break;
        }
    }
    star(cr, a.laneX, a.plazaY, 18, 7, 4, lighter(p.fill, 0.4), 2.0);
}

void bush(cairo_t* cr, double x, double y, double s) {
    shape(cr,
          blob({{x - 22 * s, y + 6 * s},
                {x - 20 * s, y - 10 * s},
                {x - 6 * s, y - 20 * s},
                {x + 10 * s, y - 18 * s},
                {x + 22 * s, y - 4 * s},
                {x + 20 * s, y + 10 * s},
                {x, y + 14 * s}}),
          hex(0x5fb04a), {.shade = 0.3});
    // The berries are placed after the leaves so that they stay visible.
    flat(cr, circle(x - 6 * s, y - 6 * s, 2.5 * s), hex(0xff6a6a));
    flat(cr, circle(x + 8 * s, y - 2 * s, 2.5 * s), hex(0xff6a6a));
}

void rock(cairo_t* cr, double x, double y, double s) {
    shape(cr,
          blob({{x - 18 * s, y + 8 * s},
                {x - 14 * s, y - 8 * s},
                {x, y - 14 * s},
                {x + 16 * s, y - 6 * s},
                {x + 18 * s, y + 8 * s}}),
          palette::stone, {.shade = 0.3});
}

// The given point is near the top of the post, which reaches 24 units below it. The flame is
// centred 22 units above and drawn last, in front of the bowl.
void torch(cairo_t* cr, double x, double y) {
    shape(cr, roundedRect(x - 4, y - 6, 8, 30, 3), palette::wood, {.shade = 0.25, .highlight = false});
    shape(cr, roundedRect(x - 8, y - 10, 16, 8, 3), hex(0x6b7480), {.shade = 0.2, .highlight = false});
    flame(cr, x, y - 22, 22, 0.3);
}

// No background is painted, so on a fresh image the quarters stay transparent except for the
// roadside things. The layers go from the largest shape inwards, each covering the middle of the
// one before.
void drawMap(cairo_t* cr, int n, const Target& t) {
    const Arena a = arenaFor(t);
    const Path p = pathOf(n);
    // The outline and the kerb are the arena grown a little; the lanes overlap, so their union
    // is filled with the non-zero rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // Growing by 9 here and by 6 below leaves 3 units of dark outline showing around a 6 unit
    // kerb.
    arenaShape(cr, a, 9);
    setColour(cr, palette::outline, 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    arenaShape(cr, a, 6);
    setColour(cr, p.edge);
    cairo_fill(cr);
    // The clip confines the colour and the texture to the ungrown arena, leaving the kerb
    // untouched. The restore lifts it again, or the roadside things would be cut off.
    cairo_save(cr);
    arenaShape(cr, a, 0);
    cairo_clip(cr);
    setColour(cr, p.fill);
    cairo_paint(cr);
    pathTexture(cr, n, a, p);
    cairo_restore(cr);
    plaza(cr, n, a, p);

    // Things by the roadside, in the four quarters between the lanes.
    Dice dice(static_cast<std::uint32_t>(900 + n));
    // Two columns and two rows give one spot in each quarter, 36 to 40 units clear of the lane
    // edges.
    const double qx[] = {a.laneX - laneWidth / 2 - 40, a.laneX + laneWidth / 2 + 40};
    const double qy[] = {a.laneY - laneWidth / 2 - 36, a.laneY + laneWidth / 2 + 40};
    for (double x : qx) {
        for (double y : qy) {
            // These signs point away from the crossing, so the extra rock and bush are pushed
            // further out into their quarter and not back onto the lanes.
            const double dx = x < a.laneX ? -1 : 1, dy = y < a.laneY ? -1 : 1;
            // Maps 3 and 5 are lit by torches; the others toss between a bush and a rock.
            if (n == 3 || n == 5)
                torch(cr, x, y);
            else if (dice.next() < 0.5)
                bush(cr, x, y, 0.9);
            else
                rock(cr, x, y, 0.9);
            // The smaller rock appears about seven times in ten, while the bush after it is in
            // every quarter.
            if (dice.next() < 0.7) rock(cr, x + dx * 90, y + dy * 20, 0.6);
            bush(cr, x + dx * 30, y + dy * 150, 0.8);
        }
    }
}

void drawSplash(cairo_t* cr, const Target& t) {
    const double w = t.screenWidth, h = t.screenHeight, cx = w / 2, cy = h / 2;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.35, 0.55, 0.95);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.62, 0.82, 1.0);
    // This stop almost coincides with the one before, so blue turns to green abruptly and forms a
    // horizon at 55 percent of the height.
    cairo_pattern_add_color_stop_rgb(sky, 0.551, 0.56, 0.82, 0.42);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.42, 0.72, 0.32);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up just the one obtained
    // on creation.
    cairo_pattern_destroy(sky);
    // Sun rays behind the title.
    for (int k = 0; k < 16; ++k) {
        // The circle is split into 16 slots of 22.5 degrees, and a ray fills the first half of
        // each, leaving equal gaps.
        const double a0 = k * 2 * pi / 16, a1 = a0 + pi / 16;
        flat(cr,
             polygon({{cx, cy - 170},
                      {cx + std::cos(a0) * 900, cy - 170 + std::sin(a0) * 900},
                      {cx + std::cos(a1) * 900, cy - 170 + std::sin(a1) * 900}}),
             palette::white, 0.08);
    }
    Dice dice(77);
    for (int i = 0; i < 40; ++i) {
        // The upper limit is the horizon of the gradient, 5 percent of the height below the
        // centre, so no grass grows in the sky.
        const double x = dice.between(0, w), y = dice.between(cy + 0.05 * h, h);
        tuft(cr, x, y, dice.between(1.0, 1.8), hex(0x3f8f34));
    }
    // The slash that names the game, across the title.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 250, cy - 60);
    cairo_curve_to(cr, cx - 100, cy - 130, cx + 100, cy - 230, cx + 260, cy - 300);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 26);
    setColour(cr, palette::energyGlow, 0.45);
    // Preserving the path lets the same curve be stroked again, with a narrow white core over the
    // wide glow.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10);
    setColour(cr, palette::white, 0.95);
    cairo_stroke(cr);

    // The words come after the slash, so the letters lie in front of it.
    text(cr, FontFace::Marker, 118, "Glyph", cx - 12, cy - 200, palette::gold, Align::Centre, 8);
    text(cr, FontFace::Marker, 132, "Fury", cx + 30, cy - 80, palette::buttonOrange, Align::Centre, 8);

    cairo_save(cr);
    // The move comes before the scaling, so the offset stays in screen units while the figure is
    // enlarged by half.
    cairo_translate(cr, cx, cy + 190);
    cairo_scale(cr, 1.5, 1.5);
    drawHero(cr, 7, 3);
    cairo_restore(cr);
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        cairo_translate(cr, side ? cx + 190 : cx - 190, cy + 150);
        cairo_scale(cr, 1.2, 1.2);
        // The left enemy faces right and the right one left, so both look towards the hero in the
        // middle.
        drawEnemy(cr, side ? 3 : 1, side ? Facing::Left : Facing::Right,
                  {.stride = 0.8, .bob = 0, .hurt = false});
        cairo_restore(cr);
    }
    // The sparks are drawn last, above the title and the figures wherever they overlap.
    for (int i = 0; i < 14; ++i) {
        star(cr, dice.between(30, w - 30), dice.between(cy - 380, cy - 20), dice.between(5, 10), 2.5, 4,
             palette::white, 0);
    }
}

} // namespace

// Builds the entries for six grounds, five maps and the splash. The group name is left empty, so
// the rasteriser gives each picture its own box.
Catalogue sceneryArt() {
    Catalogue out;
    // The functions capture the number by value, because they run long after the loop variable is
    // gone.
    for (int n = 1; n <= 6; ++n) {
        out.push_back(imageArt(
            "bg_game_0" + std::to_string(n) + ".png", "",
            [n](cairo_t* cr, const Target& t) { drawGround(cr, n, t); }, screenExtent()));
    }
    // The maps stop at five; the fifth takes its colours and cobbles from the default branches.
    for (int n = 1; n <= 5; ++n) {
        out.push_back(imageArt(
            "map_0" + std::to_string(n) + ".png", "",
            [n](cairo_t* cr, const Target& t) { drawMap(cr, n, t); }, screenExtent()));
    }
    out.push_back(imageArt(
        "bg_flash_scene.png", "", [](cairo_t* cr, const Target& t) { drawSplash(cr, t); }, screenExtent()));
    return out;
}

} // namespace content::art
