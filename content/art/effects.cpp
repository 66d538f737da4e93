/*
 * Draws coins, flames, falling decorations, the tornado, rings and the energy and money pictures
 * around the origin, in design units. effectArt pairs each drawing function with a file name, and
 * its lambdas run later, when the catalogue is rasterised. Animated pictures turn a frame number
 * into a fraction of a cycle, so the last frame leads back into the first. Frames of one animation
 * share a group and with it one rectangle.
 */
#include "content/art/effects.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/art/pen.h"
#include "content/art/props.h"

namespace content::art {
namespace {

constexpr double pi = std::numbers::pi;

// `frame` counts from 0 to 5 and t makes one full turn over the six, so the loop closes. The
// constants added to t put the tongues out of step.
void burningFlames(cairo_t* cr, int frame) {
    // Three tongues around the body flickering out of step, with embers.
    const double t = frame / 6.0 * 2 * pi;
    // Drawing into a group lets the 0.92 opacity apply once to the finished picture, so
    // overlapping tongues do not show through one another.
    cairo_push_group(cr);
    flame(cr, -24, 14 - 6 * std::sin(t + 1.0), 46 + 8 * std::sin(t + 1.0), std::sin(t));
    flame(cr, 24, 12 - 6 * std::sin(t + 3.0), 48 + 8 * std::sin(t + 3.0), std::sin(t + 2));
    flame(cr, 0, -4 - 8 * std::sin(t), 70 + 10 * std::sin(t), std::sin(t + 4));
    for (int k = 0; k < 3; ++k) {
        // u is an ember's progress from 0 to 1, a third apart between embers. For frame 3 and k =
        // 1 it is 0.83: the ember has risen 25 units, shrunk to a radius of about 1.3 and faded to
        // 0.17.
        const double u = std::fmod(frame / 6.0 + k / 3.0, 1.0);
        flat(cr, circle(-20 + 20 * k + 6 * std::sin(t + k), -30 - 30 * u, 3.2 * (1 - u) + 0.8),
             palette::flameCore, 1 - u);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.92);
}

// Also drawn by tornado at a smaller scale, so a change here shows in the storm frames as well.
void leafDecoration(cairo_t* cr) {
    shape(cr, blob({{0, -14}, {8, -6}, {9, 4}, {0, 14}, {-9, 4}, {-8, -6}}), palette::leaf,
          {.outline = 2.4, .shade = 0.25});
    line(cr, {{0, -10}, {0, 12}}, 1.6, palette::leafDeep);
    line(cr, {{0, 0}, {5, -4}}, 1.2, palette::leafDeep);
    line(cr, {{0, 5}, {-5, 1}}, 1.2, palette::leafDeep);
}

void petalDecoration(cairo_t* cr) {
    shape(cr, blob({{0, -11}, {7, -4}, {6, 6}, {0, 11}, {-6, 6}, {-7, -4}}), hex(0xffb3cf),
          {.outline = 2.2, .shade = 0.2});
    flat(cr, polygon({{-2, -11}, {0, -6}, {2, -11}}), hex(0xff8fb8));
}

void mapleDecoration(cairo_t* cr) {
    std::vector<Pt> p;
    // Tips and notches alternate, 36 degrees apart, starting with the longest tip straight up. The
    // values mirror about that tip, which keeps the leaf symmetric; the stem runs down through the
    // notch opposite.
    const double radii[] = {14, 6, 12, 5, 11, 5, 11, 5, 12, 6};
    for (int k = 0; k < 10; ++k) {
        const double a = k * 2 * pi / 10 - pi / 2;
        p.push_back({std::cos(a) * radii[k], std::sin(a) * radii[k]});
    }
    shape(cr, polygon(p), hex(0xff8c2e), {.outline = 2.4, .shade = 0.25});
    line(cr, {{0, 0}, {0, 14}}, 2, hex(0x9a4a1a));
}

void tornado(cairo_t* cr, int frame) {
    // `frame` counts from 0 to 2, so each frame advances the wind by a third of a turn.
    const double phase = frame / 3.0;
    // Bands of wind, wide at the top; the whole funnel sways a little each frame.
    constexpr int bands = 7;
    const double top = -60, bottom = 58;
    std::vector<Pt> left, right;
    for (int i = 0; i <= bands; ++i) {
        const double u = static_cast<double>(i) / bands;
        const double y = top + u * (bottom - top);
        // The half width falls from 40 at the top to 9 at the foot.
        const double half = 40 - 31 * u;
        // The factor u holds the top rim still and lets the foot swing by up to 6 units.
        const double sway = 6 * std::sin(2 * pi * phase + u * 3.2) * u;
        left.push_back({-half + sway, y});
        right.push_back({half + sway, y});
    }
    // The outline goes down the right edge and back up the left one; without the reversal the
    // sides would cross.
    std::vector<Pt> body = right;
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        body.push_back(*it);
    shape(cr, blob(body), hex(0xc9c0e8), {.shade = 0.28});
    for (int i = 0; i < bands; ++i) {
        const Pt a = left[static_cast<std::size_t>(i)], b = right[static_cast<std::size_t>(i)];
        // Moves each band's bulge along by a third per frame, with 0.37 between neighbours. Band 1
        // in frame 2 gives 1.037, which wraps to 0.037.
        const double shift = std::fmod(phase + i * 0.37, 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x + 2, a.y + 4);
        cairo_curve_to(cr, a.x + (b.x - a.x) * shift, a.y + 14, b.x - (b.x - a.x) * (1 - shift) * 0.4,
                       b.y + 10, b.x - 2, b.y + 2);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, palette::stormDeep, 0.85);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {
        // Three leaves circle a third of a turn apart, each at its own height and turned by its
        // own angle.
        const double a = 2 * pi * (phase + k / 3.0);
        const double x = std::cos(a) * 46, y = -20 + 30 * k + std::sin(a) * 6;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_scale(cr, 0.6, 0.6);
        leafDecoration(cr);
        cairo_restore(cr);
    }
}

void ring(cairo_t* cr, Colour c) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 51, 0, 2 * pi);
    // The dark stroke is wider than the coloured one by 0.8 outline widths on each side, and that
    // margin is what remains visible as the outline.
    cairo_set_line_width(cr, 13 + 2 * outlineWidth * 0.8);
    setColour(cr, palette::outline);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the circle has to be laid again for the coloured band.
    cairo_arc(cr, 0, 0, 51, 0, 2 * pi);
    cairo_set_line_width(cr, 13);
    setColour(cr, c);
    cairo_stroke(cr);
    // Angles grow clockwise because y points down, so 189 to 261 degrees puts this glint at the
    // upper left.
    cairo_arc(cr, 0, 0, 53.5, pi * 1.05, pi * 1.45);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, lighter(c, 0.6), 0.9);
    cairo_stroke(cr);
}

// A gloved hand pointing up and to the left; the fingertip is the picture's anchor.
void hand(cairo_t* cr) {
    cairo_save(cr);
    // The hand is drawn upright with its fingertip near the origin; turning about the origin tilts
    // the finger without moving the tip.
    cairo_rotate(cr, -0.5);
    const Colour glove = palette::white;
    const Look part{.outline = 2.8, .shade = 0.14, .highlight = false};
    // The finger comes first so that the fist covers its lower end; the cuff comes last, over the
    // fist.
    shape(cr, roundedRect(-7, -1, 14, 40, 7), glove, part);
    shape(cr, blob({{-12, 30}, {6, 26}, {24, 32}, {26, 52}, {18, 66}, {-4, 68}, {-16, 56}}), glove,
          {.outline = 2.8, .shade = 0.18});
    // Three curled fingers across the front of the fist.
    for (int k = 0; k < 3; ++k)
        shape(cr, roundedRect(2, 31 + k * 10, 24, 11, 5.5), glove, part);
    shape(cr, turned(roundedRect(-24, 38, 18, 11, 5.5), -15, 44, 35), glove, part);
    shape(cr, roundedRect(-12, 64, 34, 13, 5), hex(0xd9d4e6), part);
    cairo_restore(cr);
}

void orb(cairo_t* cr) {
    // Discs of radius 18.8 down to 12.2 overlap, so the glow builds up from 0.12 at the rim to
    // about 0.4 next to the orb.
    for (int k = 4; k >= 1; --k)
        flat(cr, circle(0, 0, 10 + k * 2.2), palette::energyGlow, 0.12);
    shape(cr, circle(0, 0, 10), palette::energy, {.outline = 2.6, .shade = 0.22});
    star(cr, 0, 0, 15, 3.5, 4, palette::white, 0);
    flat(cr, circle(-3, -3.5, 2.4), palette::white);
}

void barTrough(cairo_t* cr) {
    shape(cr, roundedRect(-100, -16, 200, 32, 16), hex(0x4a3a5e),
          {.outline = 3.4, .shade = 0.0, .highlight = false});
    // This recess has the same rectangle as barFill's; change the two together or the fill will no
    // longer sit in the trough.
    flat(cr, roundedRect(-94, -10, 188, 20, 10), hex(0x2b2233), 0.55);
}

void barFill(cairo_t* cr) {
    // The fill lies inside the trough's inner edge, so the bar keeps its outline at any level.
    flat(cr, roundedRect(-94, -10, 188, 20, 10), hex(0xffb52e));
    flat(cr, roundedRect(-94, -10, 188, 11, 6), palette::energy);
    flat(cr, roundedRect(-88, -7, 176, 4, 2), lighter(palette::energy, 0.7), 0.9);
}

// The coin counter of the game screen: coins at the left end of a plate. The game
// centres the count a sixth of the picture's width right of its centre, on the plate.
void moneyIcon(cairo_t* cr) {
    shape(cr, roundedRect(-118, -27, 236, 54, 27), hex(0x4a3a5e), {.shade = 0.0, .highlight = false});
    flat(cr, roundedRect(-112, -21, 224, 42, 21), hex(0x2b2233), 0.45);
    // The rear coin goes first, so the larger one overlaps it and carries the star.
    coin(cr, -80, 6, 34, 1.0);
    coin(cr, -92, -3, 38, 1.0);
    star(cr, -92, -3, 8, 3.5, 5, lighter(palette::gold, 0.6), 1.8);
}

} // namespace

Catalogue effectArt() {
    Catalogue out;
    for (int k = 1; k <= 6; ++k) {
        out.push_back(frameArt("img_coin_" + std::to_string(k) + ".png", "images", "coin",
                               [k](cairo_t* cr, const Target&) {
                                   // Half a turn in six frames: the width factor runs 1, 0.87,
                                   // 0.5, 0, 0.5, 0.87. The sign flip after the edge-on frame
                                   // keeps the factor from going negative.
                                   coin(cr, 0, 0, 30, std::cos((k - 1) * pi / 6) * ((k - 1) > 3 ? -1 : 1));
                               }));
        out.push_back(frameArt("fire-" + std::to_string(k) + ".png", "items", "fire",
                               [k](cairo_t* cr, const Target&) { burningFlames(cr, k - 1); }));
    }
    out.push_back(
        frameArt("img_1.png", "images", "", [](cairo_t* cr, const Target&) { leafDecoration(cr); }));
    out.push_back(
        frameArt("img_2.png", "images", "", [](cairo_t* cr, const Target&) { petalDecoration(cr); }));
    out.push_back(
        frameArt("img_3.png", "images", "", [](cairo_t* cr, const Target&) { mapleDecoration(cr); }));
    for (int k = 1; k <= 3; ++k) {
        out.push_back(frameArt("storm_" + std::to_string(k) + ".png", "player", "storm",
                               [k](cairo_t* cr, const Target&) { tornado(cr, k - 1); }));
    }
    const std::pair<const char*, Colour> rings[] = {{"circle_slow.png", palette::slow},
                                                    {"circle_fire.png", palette::fire},
                                                    {"circle_ice.png", palette::ice},
                                                    {"circle_storm.png", palette::storm}};
    for (const auto& [name, colour] : rings) {
        // The colour is copied into the lambda, since the `rings` array is gone by the time the
        // picture is drawn.
        out.push_back(frameArt(name, "items", "", [c = colour](cairo_t* cr, const Target&) { ring(cr, c); }));
    }
    // The default extent keeps the origin at the centre, so the fingertip stays the anchor
    // although the hand lies to one side of it.
    out.push_back(frameArt("img-hand.png", "player", "", [](cairo_t* cr, const Target&) { hand(cr); }));
    out.push_back(imageArt("img-energy.png", "", [](cairo_t* cr, const Target&) { orb(cr); }));
    // Trough and fill have no group, so each is trimmed to its own size.
    out.push_back(imageArt("img-energybar.png", "", [](cairo_t* cr, const Target&) { barTrough(cr); }));
    out.push_back(imageArt("img-energybar-inside.png", "", [](cairo_t* cr, const Target&) { barFill(cr); }));
    out.push_back(imageArt("money.png", "", [](cairo_t* cr, const Target&) { moneyIcon(cr); }));
    return out;
}

} // namespace content::art
