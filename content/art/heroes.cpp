/*
 * Paints a cartoon hero with cairo, layer by layer, and lists the heroes and their frames as
 * catalogue images. drawHero picks colours with outfitOf, turns the frame number into a breathing
 * offset and an attack flag, then calls the part functions from back to front: legs, torso,
 * garment, head, face, headgear, arms. Later layers cover earlier ones, so the order of calls
 * decides what stays visible. The hero number selects a branch in the switches, where hero 7 takes
 * the default. Nothing is remembered between calls.
 */
#include "content/art/heroes.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/art/pen.h"
#include "content/art/props.h"
#include "content/art/weapons.h"

namespace content::art {
namespace {

// Colours are listed in member order, and as they share one type the compiler can't catch two that
// are swapped. The rows in outfitOf stop after hair, so skin keeps its default for each hero.
struct Outfit {
    Colour shirt;
    Colour trousers;
    Colour boots;
    Colour hair;
    Colour skin = palette::skin;
};

// Numbers outside 1 to 6 get the default colours, which is how hero 7 is dressed. Hero 5 is drawn
// without legs, so its trousers colour paints the hat instead.
Outfit outfitOf(int hero) {
    switch (hero) {
    case 1:
        return {hex(0xff8a3d), hex(0xfff3e0), hex(0x3b2f45), hex(0x2b2233)};
    case 2:
        return {hex(0xe0703a), hex(0x6b4a32), hex(0x3b2f45), hex(0x9b5a2e)};
    case 3:
        return {hex(0x3f7fe0), hex(0x465a7a), hex(0x6b7480), hex(0xf0c05a)};
    case 4:
        return {hex(0x39406b), hex(0x2c3152), hex(0x1f2238), hex(0x2b2233)};
    case 5:
        return {hex(0x8f5be0), hex(0x6b44b5), hex(0x4a3470), hex(0xf2f2f2)};
    case 6:
        return {hex(0x5f9e4f), hex(0x8a6a48), hex(0x5a3a24), hex(0xd9542b)};
    default:
        return {hex(0x5ab34a), hex(0x8a6a3c), hex(0x6b4426), hex(0xa4602e)};
    }
}

struct Body {
    double bob; // idle breathing: the upper body sinks by this much
    bool attacking;
};

// Positions on the standing figure (y down, feet on y = 0).
constexpr double hipY = -30, shoulderY = -64, headY = -98, headR = 30;

void legs(cairo_t* cr, const Outfit& o, bool attacking) {
    const double spread = attacking ? 14 : 10;
    for (double side : {-1.0, 1.0}) {
        limb(cr, {{side * 9, hipY}, {side * spread, -7}}, 12, o.trousers);
        // The boot is 18 wide and centred 2 units outside the ankle: in the idle stance the right
        // one runs from 10 + 2 - 9 = 3 to 21. Its sole ends at -10 + 10 = 0, the ground line.
        shape(cr, roundedRect(side * spread - 9 + side * 2, -10, 18, 10, 5), o.boots,
              {.shade = 0.2, .highlight = false});
    }
}

void torso(cairo_t* cr, const Outfit& o, double bob) {
    // bob is added to the top and taken from the height, so the lower edge stays at -26 and the
    // body squashes instead of sliding over the legs. With bob 2.5 the top goes from -70 to -67.5
    // and the height from 44 to 41.5.
    shape(cr, roundedRect(-25, shoulderY - 6 + bob, 50, 44 - bob, 14), o.shirt);
}

void face(cairo_t* cr, double y, bool attacking, bool blink) {
    if (attacking) {
        // Determined: narrowed eyes and a shout.
        for (double side : {-1.0, 1.0}) {
            flat(cr, ellipse(side * 11, y + 1, 5, 5.5), palette::outline);
            flat(cr, circle(side * 11 - 1.5, y - 1, 1.6), palette::white);
            line(cr, {{side * 18, y - 9}, {side * 5, y - 6}}, 3, palette::outline);
        }
        shape(cr, ellipse(0, y + 15, 7, 6), hex(0xb83a4a),
              {.outline = 2.4, .shade = 0.0, .highlight = false});
        return;
    }
    for (double side : {-1.0, 1.0}) {
        if (blink) {
            closedEye(cr, side * 11, y, 5.5);
        } else {
            flat(cr, ellipse(side * 11, y, 5, 6.5), palette::outline);
            flat(cr, circle(side * 11 - 1.6, y - 2.4, 1.9), palette::white);
        }
        flat(cr, ellipse(side * 19, y + 9, 5, 3), palette::blush, 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -6, y + 12);
    cairo_curve_to(cr, -3, y + 17, 3, y + 17, 6, y + 12);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::outline);
    cairo_stroke(cr);
}

// Ears come first so that the skull covers their inner part: they span 22 to 34 from the middle
// and the skull reaches 30, so about 4 units show on each side.
void head(cairo_t* cr, const Outfit& o, double y) {
    shape(cr, ellipse(-headR + 2, y + 4, 6, 8), o.skin, {.outline = 2.6, .shade = 0.2, .highlight = false});
    shape(cr, ellipse(headR - 2, y + 4, 6, 8), o.skin, {.outline = 2.6, .shade = 0.2, .highlight = false});
    shape(cr, ellipse(0, y, headR, headR * 0.95), o.skin, {.shade = 0.18});
}

void hand(cairo_t* cr, const Outfit& o, Pt at) {
    shape(cr, circle(at.x, at.y, 7), o.skin, {.outline = 2.6, .shade = 0.18, .highlight = false});
}

// The hand hides the round end of the sleeve. Calling this after a weapon is painted also puts the
// fist over the grip, which is why the weapon poses draw the right arm last.
void arm(cairo_t* cr, const Outfit& o, Pt shoulder, Pt at) {
    limb(cr, {shoulder, at}, 11, o.shirt);
    hand(cr, o, at);
}

// Angles are in degrees and, with y pointing down, grow clockwise on screen: 180 is left and 270
// is straight up. An arc from 200 to 290 rises on the left, passes the top and ends just right of
// it.
void swoosh(cairo_t* cr, double cx, double cy, double r, double from, double to, Colour c) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, from * std::numbers::pi / 180, to * std::numbers::pi / 180);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, pass == 0 ? 10 : 5);
        setColour(cr, pass == 0 ? c : palette::white, pass == 0 ? 0.55 : 0.9);
        cairo_stroke(cr);
    }
}

// Points from draw are scaled, then turned, then moved to (x, y), the reverse of the order of
// calls. Save and restore keep the change away from later layers. A lambda with captures doesn't
// fit the plain function pointer.
void withTransform(cairo_t* cr, double x, double y, double degrees, double scale, void (*draw)(cairo_t*)) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_restore(cr);
}

// Hair, hats and helmets over the head.
void headgear(cairo_t* cr, int hero, const Outfit& o, double y, bool hatOn) {
    // y is the head's centre with the breathing offset already in it. This runs after face(), so
    // whatever overlaps the features hides them, and a branch must repaint what should still show.
    switch (hero) {
    case 1:
        shape(cr,
              polygon({{-28, y - 6},
                       {-26, y - 30},
                       {-14, y - 24},
                       {-6, y - 40},
                       {4, y - 26},
                       {14, y - 38},
                       {18, y - 22},
                       {30, y - 26},
                       {28, y - 6}}),
              o.hair, {.shade = 0.0, .highlight = false});
        shape(cr, roundedRect(-31, y - 16, 62, 11, 5), palette::buttonRed,
              {.shade = 0.2, .highlight = false});
        shape(cr, polygon({{26, y - 12}, {42, y - 20}, {40, y - 6}}), palette::buttonRed,
              {.outline = 2.6, .shade = 0.2, .highlight = false});
        break;
    case 2:
        // Bald crown with a headband and a big beard.
        shape(cr, roundedRect(-30, y - 18, 60, 9, 4), hex(0x3b6fb5), {.shade = 0.2, .highlight = false});
        shape(cr,
              blob({{-26, y + 4},
                    {-16, y + 14},
                    {0, y + 12},
                    {16, y + 14},
                    {26, y + 4},
                    {24, y + 26},
                    {10, y + 40},
                    {0, y + 44},
                    {-10, y + 40},
                    {-24, y + 26}}),
              o.hair, {.shade = 0.25});
        // The beard has painted over the mouth area from face(), so a skin-coloured oval is set
        // into it here. Heroes 5 and 6 do the same.
        shape(cr, ellipse(0, y + 11, 11, 4), o.skin, {.outline = 2.2, .shade = 0.0, .highlight = false});
        break;
    case 3:
        shape(cr,
              blob({{-31, y + 2},
                    {-30, y - 20},
                    {-16, y - 32},
                    {0, y - 35},
                    {16, y - 32},
                    {30, y - 20},
                    {31, y + 2},
                    {20, y - 6},
                    {-20, y - 6}}),
              palette::steel, {.shade = 0.25});
        shape(cr, blob({{-4, y - 34}, {2, y - 54}, {18, y - 60}, {12, y - 44}, {6, y - 33}}), hex(0x3f7fe0),
              {.shade = 0.25, .highlight = false});
        line(cr, {{0, y - 34}, {0, y - 8}}, 3, darker(palette::steel, 0.3));
        break;
    case 4:
        // Hood and mask: only the eyes show.
        shape(cr,
              blob({{-32, y + 6},
                    {-31, y - 16},
                    {-18, y - 31},
                    {0, y - 34},
                    {18, y - 31},
                    {31, y - 16},
                    {32, y + 6},
                    {28, y + 26},
                    {0, y + 30},
                    {-28, y + 26}}),
              o.shirt, {.shade = 0.22});
        // The hood has just covered what face() drew. This strip restores skin from y - 10 to y +
        // 7 and the eyes are painted again inside it, so changes to face() don't show on hero 4.
        shape(cr, roundedRect(-24, y - 10, 48, 17, 8), o.skin,
              {.outline = 2.4, .shade = 0.1, .highlight = false});
        for (double side : {-1.0, 1.0}) {
            flat(cr, ellipse(side * 10, y - 2, 4.2, 5), palette::outline);
            flat(cr, circle(side * 10 - 1.3, y - 3.8, 1.5), palette::white);
        }
        shape(cr, roundedRect(-31, y - 18, 62, 7, 3), palette::buttonRed,
              {.outline = 2.4, .shade = 0.2, .highlight = false});
        shape(cr, polygon({{28, y - 16}, {46, y - 26}, {44, y - 10}}), palette::buttonRed,
              {.outline = 2.4, .shade = 0.2, .highlight = false});
        break;
    case 5:
        shape(cr,
              blob({{-24, y + 6},
                    {-12, y + 16},
                    {0, y + 14},
                    {12, y + 16},
                    {24, y + 6},
                    {22, y + 30},
                    {0, y + 48},
                    {-22, y + 30}}),
              o.hair, {.shade = 0.2});
        shape(cr, ellipse(0, y + 11, 10, 4), o.skin, {.outline = 2.2, .shade = 0.0, .highlight = false});
        shape(cr, polygon({{-40, y - 12}, {-10, y - 22}, {14, y - 70}, {10, y - 26}, {40, y - 12}}),
              o.trousers, {.shade = 0.25});
        shape(cr, ellipse(0, y - 14, 40, 8), o.shirt, {.shade = 0.2, .highlight = false});
        star(cr, 4, y - 38, 6, 2.6, 5, palette::energy, 1.8);
        break;
    case 6:
        shape(cr,
              blob({{-24, y + 6},
                    {-12, y + 14},
                    {0, y + 12},
                    {12, y + 14},
                    {24, y + 6},
                    {24, y + 28},
                    {12, y + 44},
                    {0, y + 36},
                    {-12, y + 44},
                    {-24, y + 28}}),
              o.hair, {.shade = 0.25});
        shape(cr, ellipse(0, y + 11, 10, 4), o.skin, {.outline = 2.2, .shade = 0.0, .highlight = false});
        // Horns go on before the helmet so that it covers their roots. side mirrors only x, which
        // keeps both at the same height.
        for (double side : {-1.0, 1.0}) {
            shape(cr,
                  blob({{side * 22, y - 18},
                        {side * 38, y - 30},
                        {side * 44, y - 52},
                        {side * 34, y - 38},
                        {side * 26, y - 30}}),
                  palette::cream, {.shade = 0.2, .highlight = false});
        }
        shape(cr,
              blob({{-31, y - 2},
                    {-28, y - 22},
                    {-14, y - 32},
                    {0, y - 34},
                    {14, y - 32},
                    {28, y - 22},
                    {31, y - 2}}),
              hex(0x9aa3ad), {.shade = 0.25});
        limb(cr, {{-31, y - 4}, {31, y - 4}}, 5, hex(0x7a828c), 2.4);
        break;
    default:
        shape(cr,
              blob({{-30, y - 2},
                    {-26, y - 22},
                    {-8, y - 32},
                    {12, y - 30},
                    {28, y - 18},
                    {30, y - 2},
                    {14, y - 12},
                    {-10, y - 14}}),
              o.hair, {.shade = 0.2, .highlight = false});
        // hatOn matters in this branch alone. The hair above is complete without the hat, because
        // in hero 7's attack frame the hat is in the hand and arms() draws it there.
        if (hatOn) {
            cairo_save(cr);
            cairo_translate(cr, 0, y - 24);
            cairo_scale(cr, 1.45, 1.45);
            drawLeafHat(cr, 0.35, 0);
            cairo_restore(cr);
        }
        break;
    }
}

// The hero's own garment details over the torso.
void garment(cairo_t* cr, int hero, const Outfit& o, double bob) {
    // This is the torso's upper edge, the same sum as in torso(). Details hung from top sink with
    // the breath, while belts measured from hipY stay put like the torso's lower edge.
    const double top = shoulderY - 6 + bob;
    switch (hero) {
    case 1:
        flat(cr, polygon({{-8, top + 2}, {0, top + 16}, {8, top + 2}}), o.skin);
        shape(cr, roundedRect(-26, hipY - 12, 52, 8, 3), palette::outline,
              {.outline = 0, .shade = 0, .highlight = false});
        break;
    case 2:
        shape(cr, roundedRect(-17, top + 16, 34, 30, 6), hex(0x7a5234),
              {.outline = 2.4, .shade = 0.2, .highlight = false});
        break;
    case 3:
        shape(cr, polygon({{-12, top + 8}, {12, top + 8}, {10, top + 26}, {0, top + 34}, {-10, top + 26}}),
              palette::steel, {.outline = 2.4, .shade = 0.25, .highlight = false});
        flat(cr, polygon({{-2, top + 12}, {2, top + 12}, {2, top + 28}, {-2, top + 28}}), palette::gold);
        break;
    case 4:
        shape(cr, roundedRect(-26, hipY - 12, 52, 7, 3), palette::buttonRed,
              {.outline = 2.2, .shade = 0.2, .highlight = false});
        break;
    case 5:
        // The upper side follows top, but the hem stays at hipY + 24 = -6, just above the ground,
        // so the robe stretches with the breath and fills the space of the legs.
        shape(cr, polygon({{-25, top + 20}, {25, top + 20}, {30, hipY + 24}, {-30, hipY + 24}}), o.shirt,
              {.shade = 0.25, .highlight = false});
        star(cr, -12, hipY + 6, 5, 2.2, 5, palette::energy, 1.6);
        star(cr, 14, hipY - 4, 4, 1.8, 5, palette::energy, 1.6);
        break;
    case 6:
        shape(cr, roundedRect(-27, top - 2, 54, 12, 6), hex(0xe8dcc4),
              {.outline = 2.4, .shade = 0.25, .highlight = false});
        shape(cr, roundedRect(-26, hipY - 12, 52, 8, 3), hex(0x5a3a24),
              {.outline = 2.2, .shade = 0.2, .highlight = false});
        shape(cr, roundedRect(-6, hipY - 13, 12, 10, 2), palette::gold,
              {.outline = 2.0, .shade = 0.2, .highlight = false});
        break;
    default:
        shape(cr, roundedRect(-26, hipY - 12, 52, 7, 3), hex(0x8a5a2b),
              {.outline = 2.2, .shade = 0.2, .highlight = false});
        flat(cr, polygon({{-9, top + 2}, {0, top + 12}, {9, top + 2}}), hex(0x3e8f3a));
        break;
    }
}

// The right arm (on the viewer's right) holds the weapon; the left hangs or helps.
void arms(cairo_t* cr, int hero, const Outfit& o, double bob, bool attacking) {
    const double sy = shoulderY + 4 + bob;
    const Pt leftShoulder{-22, sy}, rightShoulder{22, sy};
    if (!attacking) {
        // The hands move by half of bob, less than the shoulders, so the arms seem to give. Held
        // weapons get no offset: in frame 2 the right hand goes from -38 to -36.75 while the
        // weapon stays still.
        arm(cr, o, leftShoulder, {-32, hipY - 2 + bob * 0.5});
        switch (hero) {
        case 2:
            withTransform(cr, 40, hipY - 16, 8, 0.72, &drawHammer);
            break;
        case 3:
            withTransform(cr, 38, hipY - 30, 6, 0.8, &drawSword);
            break;
        case 4:
            withTransform(cr, 38, hipY - 2, 0, 0.55, &drawShuriken);
            break;
        case 5: {
            limb(cr, {{38, hipY + 26}, {38, shoulderY - 34}}, 5, palette::wood, 2.6);
            shape(cr, circle(38, shoulderY - 40, 9), palette::energyGlow, {.shade = 0.25});
            break;
        }
        case 6:
            withTransform(cr, 40, hipY - 18, 10, 0.75, &drawAxe);
            break;
        default:
            break;
        }
        arm(cr, o, rightShoulder, {34, hipY - 8 + bob * 0.5});
        return;
    }
    // Heroes 2, 3 and 6 share one order: trail, weapon, right arm. The weapon then lies over its
    // trail and the fist over the handle. bob is 0 in these poses, so sy is -60.
    switch (hero) {
    case 1:
        arm(cr, o, leftShoulder, {-34, sy + 14});
        limb(cr, {rightShoulder, {40, sy - 30}}, 11, o.shirt);
        shape(cr, circle(42, sy - 34, 11), o.skin, {.shade = 0.2, .highlight = false});
        star(cr, 50, sy - 52, 16, 7, 8, palette::energy, 2.6);
        break;
    case 2:
        arm(cr, o, leftShoulder, {-30, sy + 18});
        swoosh(cr, 0, sy - 20, 52, 200, 290, palette::buttonOrange);
        withTransform(cr, 30, sy - 58, 30, 0.8, &drawHammer);
        arm(cr, o, rightShoulder, {30, sy - 34});
        break;
    case 3:
        arm(cr, o, leftShoulder, {-34, sy + 14});
        swoosh(cr, 4, sy - 10, 56, 190, 300, palette::buttonBlue);
        withTransform(cr, 46, sy - 52, 40, 0.85, &drawSword);
        arm(cr, o, rightShoulder, {34, sy - 22});
        break;
    case 4:
        arm(cr, o, leftShoulder, {-36, sy + 10});
        limb(cr, {rightShoulder, {44, sy - 18}}, 11, o.shirt);
        hand(cr, o, {44, sy - 18});
        withTransform(cr, 60, sy - 40, 20, 0.6, &drawShuriken);
        line(cr, {{30, sy - 46}, {46, sy - 52}}, 3, palette::outline, 0.6);
        line(cr, {{34, sy - 32}, {48, sy - 36}}, 3, palette::outline, 0.6);
        break;
    case 5:
        arm(cr, o, leftShoulder, {-34, sy + 14});
        // The staff is lifted by 30: its top goes from shoulderY - 34 in the idle pose to
        // shoulderY - 64, and the orb from -40 to -70. Change both together or the orb leaves the
        // staff.
        limb(cr, {{34, hipY + 10}, {40, shoulderY - 64}}, 5, palette::wood, 2.6);
        shape(cr, circle(40, shoulderY - 70, 11), palette::energyGlow, {.shade = 0.25});
        star(cr, 40, shoulderY - 70, 22, 6, 4, palette::white, 2.2);
        star(cr, 18, shoulderY - 82, 6, 2.6, 4, palette::energy, 1.6);
        star(cr, 60, shoulderY - 58, 6, 2.6, 4, palette::energy, 1.6);
        arm(cr, o, rightShoulder, {38, shoulderY - 40});
        break;
    case 6:
        arm(cr, o, leftShoulder, {-30, sy + 18});
        swoosh(cr, 0, sy - 18, 54, 195, 292, palette::buttonRed);
        withTransform(cr, 34, sy - 56, 35, 0.82, &drawAxe);
        arm(cr, o, rightShoulder, {30, sy - 32});
        break;
    default:
        arm(cr, o, leftShoulder, {-34, sy + 14});
        limb(cr, {rightShoulder, {36, sy - 36}}, 11, o.shirt);
        hand(cr, o, {36, sy - 36});
        cairo_save(cr);
        cairo_translate(cr, 44, sy - 56);
        drawLeafHat(cr, 0.8, 30);
        cairo_restore(cr);
        swoosh(cr, 44, sy - 56, 38, 150, 260, palette::leaf);
        break;
    }
}

} // namespace

// Frame 3 attacks and frame 2 breathes, so the two never combine; other frame numbers give the
// plain idle pose.
void drawHero(cairo_t* cr, int hero, int frame) {
    const Outfit o = outfitOf(hero);
    const bool attacking = frame == 3;
    const double bob = frame == 2 ? 2.5 : 0.0;
    // The mage's robe hides the legs.
    if (hero != 5) legs(cr, o, attacking);
    torso(cr, o, bob);
    garment(cr, hero, o, bob);
    // The head sinks a little more than the shoulders: 2.5 * 1.2 = 3, so y goes from -98 to -95.
    const double y = headY + bob * 1.2;
    head(cr, o, y);
    // Frame 2 also shuts the eyes, so breath and blink share one image. Hero 4 gets no blink, and
    // its hood paints open eyes over the face anyway.
    face(cr, y + (hero == 4 ? -3 : 0), attacking, frame == 2 && hero != 4);
    // Hero 7's hat leaves the head exactly when arms() draws it in the hand. The two conditions
    // must stay in step, or the hat appears twice or not at all.
    headgear(cr, hero, o, y, !(attacking && hero == 7));
    arms(cr, hero, o, bob, attacking);
}

// Gives 7 * 3 = 21 entries, hero by hero with frames in order; AniPlayer5-3.png, for example, is
// hero 5 attacking.
Catalogue heroArt() {
    Catalogue out;
    for (int hero = 1; hero <= 7; ++hero) {
        for (int frame = 1; frame <= 3; ++frame) {
            // hero and frame are captured by value, so each callback keeps its own pair after the
            // loops have moved on.
            out.push_back(imageArt(
                "AniPlayer" + std::to_string(hero) + "-" + std::to_string(frame) + ".png",
                "hero" + std::to_string(hero),
                [hero, frame](cairo_t* cr, const Target&) { drawHero(cr, hero, frame); }, standingExtent()));
        }
    }
    return out;
}

} // namespace content::art
