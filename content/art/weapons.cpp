/*
 * Paints the weapons as layered cairo shapes and lists seven named pictures of them. The draw
 * functions work from back to front, so a later part covers the joint with an earlier one.
 * drawLeafHat also changes the context's transform and puts it back before it returns. weaponArt
 * wraps each drawing in a callback that is handed the context to paint on.
 */
#include "content/art/weapons.h"

#include <cmath>
#include <numbers>

#include "content/art/pen.h"

namespace content::art {

void drawSword(cairo_t* cr) {
    // Blade, guard, grip and pommel along the vertical axis.
    shape(cr, polygon({{0, -40}, {6.5, -30}, {6.5, 12}, {-6.5, 12}, {-6.5, -30}}), palette::steel,
          {.shade = 0.25});
    line(cr, {{0, -34}, {0, 9}}, 2.2, darker(palette::steel, 0.25));
    shape(cr, roundedRect(-16, 11, 32, 7, 3.5), palette::gold, {.shade = 0.25, .highlight = false});
    shape(cr, roundedRect(-4, 17, 8, 15, 2.5), hex(0x5a3a8a), {.shade = 0.2, .highlight = false});
    // The pommel ends at 35 + 5 = 40, as far below the origin as the blade's tip is above it, so
    // (0, 0) is the middle of the sword.
    shape(cr, circle(0, 35, 5), palette::gold, {.shade = 0.25, .highlight = false});
    flat(cr, circle(-9, 14.5, 1.6), palette::buttonRed);
    flat(cr, circle(9, 14.5, 1.6), palette::buttonRed);
}

void drawHammer(cairo_t* cr) {
    // The handle goes first because its top, at -14, lies under the head, which reaches down to
    // -8.
    shape(cr, roundedRect(-4.5, -14, 9, 46, 4), palette::wood, {.shade = 0.25, .highlight = false});
    limb(cr, {{-4.5, 22}, {4.5, 22}}, 3, darker(palette::wood, 0.4), 1.2);
    shape(cr, roundedRect(-24, -32, 48, 24, 6), hex(0x8d96a3), {.shade = 0.28});
    shape(cr, roundedRect(-28, -34, 8, 28, 3), hex(0x6b7480), {.shade = 0.2, .highlight = false});
    shape(cr, roundedRect(20, -34, 8, 28, 3), hex(0x6b7480), {.shade = 0.2, .highlight = false});
    flat(cr, roundedRect(-14, -26, 28, 4, 2), lighter(hex(0x8d96a3), 0.5), 0.8);
}

void drawShuriken(cairo_t* cr) {
    std::vector<Pt> points;
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4 - std::numbers::pi / 2;
        // Even k gives a tip, odd k a notch, so eight steps of 45 degrees make four blades. k = 0
        // points straight up at (0, -24); k = 1 lands near (7.6, -3.8).
        const double r = k % 2 ? 8.5 : 24.0;
        // Blades curl a little, as if already spinning.
        const double curl = k % 2 ? 0.32 : 0.0;
        points.push_back({std::cos(a + curl) * r, std::sin(a + curl) * r});
    }
    shape(cr, polygon(points), hex(0xaab4c3), {.shade = 0.3});
    shape(cr, circle(0, 0, 6.5), hex(0x4a5261), {.outline = 2.4, .shade = 0.2, .highlight = false});
    flat(cr, circle(0, 0, 2.4), lighter(hex(0xaab4c3), 0.5));
}

void drawAxe(cairo_t* cr) {
    shape(cr, roundedRect(-4, -26, 8, 58, 4), palette::wood, {.shade = 0.25, .highlight = false});
    limb(cr, {{-4, 20}, {4, 20}}, 3, darker(palette::wood, 0.4), 1.2);
    limb(cr, {{-4, 26}, {4, 26}}, 3, darker(palette::wood, 0.4), 1.2);
    shape(cr, blob({{2, -28}, {16, -34}, {26, -24}, {27, -6}, {18, 2}, {2, -6}}), palette::steel,
          {.shade = 0.3});
    shape(cr, blob({{-2, -26}, {-14, -30}, {-18, -18}, {-13, -8}, {-2, -10}}), hex(0xb8c2ce),
          {.shade = 0.25, .highlight = false});
    line(cr, {{20, -28}, {25, -16}, {22, -4}}, 2.0, palette::white, 0.8, true);
}

void drawLeafHat(cairo_t* cr, double turn, double spin) {
    cairo_save(cr);
    cairo_rotate(cr, spin * std::numbers::pi / 180.0);
    // The brim's height as a share of its full height: 0.35 at turn 0, 0.805 at turn 0.7. The
    // outline below divides by it, so it must stay above zero.
    const double squash = 0.35 + 0.65 * turn;
    // A broad leaf brim with a stalk on top and veins radiating from the crown.
    cairo_save(cr);
    cairo_scale(cr, 1.0, squash);
    // Cairo squashes the pen along with the path, so a wider outline makes up part of the loss:
    // about 1.15 times outlineWidth at squash 0.805, exactly outlineWidth at 1.
    shape(cr,
          blob({{0, -22},
                {17, -19},
                {30, -8},
                {32, 6},
                {20, 18},
                {0, 22},
                {-20, 18},
                {-32, 6},
                {-30, -8},
                {-17, -19}}),
          palette::leaf, {.outline = outlineWidth / squash * 0.6 + outlineWidth * 0.4, .shade = 0.25});
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        line(cr, {{std::cos(a) * 8, std::sin(a) * 8}, {std::cos(a) * 25, std::sin(a) * 18}}, 1.8,
             palette::leafDeep, 0.9);
    }
    cairo_restore(cr);
    // Drawn after the squash is undone, the crown works out its own flattening: at turn 0.7 its
    // vertical radius is 13 * 0.835, about 10.9, and it rises 1.2.
    shape(cr, ellipse(0, -4 * (1 - turn), 13, 13 * (0.45 + 0.55 * turn)), hex(0x8ed45e),
          {.shade = 0.25, .highlight = false});
    limb(cr, {{0, -4 * (1 - turn) - 6}, {5, -4 * (1 - turn) - 14}}, 3, hex(0x8a5a2b), 1.6);
    cairo_restore(cr);
}

Catalogue weaponArt() {
    Catalogue out;
    out.push_back(imageArt("img_weapons_player3.png", "", [](cairo_t* cr, const Target&) { drawSword(cr); }));
    out.push_back(
        imageArt("img_weapons_player6.png", "", [](cairo_t* cr, const Target&) { drawHammer(cr); }));
    out.push_back(
        imageArt("img_weapons_player4.png", "", [](cairo_t* cr, const Target&) { drawShuriken(cr); }));
    out.push_back(imageArt("img_weapons_player2.png", "", [](cairo_t* cr, const Target&) { drawAxe(cr); }));
    for (int k = 1; k <= 3; ++k) {
        // Capturing k by value lets each picture keep its own spin of 120, 240 or 360 degrees
        // after the loop moves on.
        out.push_back(imageArt("leafhat" + std::to_string(k) + ".png", "leafhat",
                               [k](cairo_t* cr, const Target&) { drawLeafHat(cr, 0.7, 120.0 * k); }));
    }
    return out;
}

} // namespace content::art
