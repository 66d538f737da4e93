/*
 * Draws the six enemy kinds from four sides, walking or cut apart, and lists the frames for the
 * "enemy" and "enemy_slashed" sheets. A kind number selects the body colour, headwear and carried
 * item, while an EnemyPose supplies stride, bob and the hurt face. Walk frames get their pose from
 * walkPose and go straight to drawEnemy; death frames go through deathFrame, which draws the whole
 * enemy twice under opposite clips. Later shapes cover earlier ones, so the order of calls in each
 * view decides what lies in front.
 */
#include "content/art/enemies.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/art/pen.h"
#include "content/art/props.h"

namespace content::art {
namespace {

// Kind 1 has no case of its own and takes the default colour, as would a number outside 2 to 6.
Colour bodyColour(int kind) {
    switch (kind) {
    case 2:
        return palette::coinBody;
    case 3:
        return palette::fire;
    case 4:
        return palette::ice;
    case 5:
        return palette::slow;
    case 6:
        return palette::storm;
    default:
        return palette::plainBody;
    }
}

// Head-top ornaments tell the kinds apart even when the hands are hidden.
void headwear(cairo_t* cr, int kind, double cx, double top, bool side) {
    switch (kind) {
    case 1: {
        // Seen from the side the two horns stand closer together, 8 units from the centre instead
        // of 14.
        const double spread = side ? 8.0 : 14.0;
        for (double dx : {-spread, spread}) {
            shape(
                cr,
                polygon(
                    {{cx + dx - 6, top + 6}, {cx + dx + (dx < 0 ? -3 : 3), top - 9}, {cx + dx + 6, top + 6}}),
                palette::cream, {.outline = 2.6, .shade = 0.2, .highlight = false});
        }
        break;
    }
    case 2: {
        // The base reaches 6 units below `top`, into the head, so no gap shows under the crown.
        const double w = 30;
        shape(cr,
              polygon({{cx - w / 2, top + 6},
                       {cx - w / 2, top - 8},
                       {cx - w / 4, top - 1},
                       {cx, top - 12},
                       {cx + w / 4, top - 1},
                       {cx + w / 2, top - 8},
                       {cx + w / 2, top + 6}}),
              palette::gold, {.outline = 2.6, .shade = 0.25, .highlight = false});
        flat(cr, circle(cx, top + 1, 2.6), palette::buttonRed);
        break;
    }
    case 3:
        flame(cr, cx, top - 4, 22, side ? 0.8 : 0.0);
        break;
    case 4:
        crystal(cr, cx, top - 3, 20);
        break;
    case 5: {
        // A snail-shell cap: the slow one.
        shape(cr, ellipse(cx, top + 1, 17, 11), hex(0xd98b3a), {.outline = 2.6, .shade = 0.25});
        cairo_new_path(cr);
        // The spiral makes nearly two turns (12 radians) while r grows from 1 to 12.2. Stretched
        // by 1.3 and 0.8 it ends within about 15.9 by 9.8, inside the 17 by 11 shell.
        for (int i = 0; i <= 40; ++i) {
            const double a = i * 0.3, r = 1.0 + i * 0.28;
            const double x = cx + std::cos(a) * r * 1.3, y = top + 1 + std::sin(a) * r * 0.8;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 2.0);
        setColour(cr, palette::outline);
        cairo_stroke(cr);
        break;
    }
    case 6:
        shape(cr,
              blob({{cx - 16, top + 4},
                    {cx - 12, top - 6},
                    {cx - 3, top - 10},
                    {cx + 7, top - 8},
                    {cx + 15, top - 2},
                    {cx + 14, top + 5}}),
              hex(0xe4dcff), {.outline = 2.6, .shade = 0.25});
        lightning(cr, cx + 2, top + 1, 12, palette::energy);
        break;
    default:
        break;
    }
}

// What the carrier holds up in its hand.
void heldItem(cairo_t* cr, int kind, double x, double y) {
    // Kind 1 falls to the default and carries nothing.
    switch (kind) {
    case 2:
        coin(cr, x, y, 20);
        break;
    case 3:
        flame(cr, x, y - 3, 24, 0.4);
        break;
    case 4:
        snowflake(cr, x, y, 22, hex(0xe8fbff));
        break;
    case 5:
        hourglass(cr, x, y, 22, -10);
        break;
    case 6:
        miniTornado(cr, x, y - 2, 24, 0.2);
        break;
    default:
        break;
    }
}

// `dir` pushes the foot 3 units towards the toes. The side view passes 1 even for enemies facing
// left, because the whole drawing is mirrored afterwards.
void foot(cairo_t* cr, double x, double y, double dir, Colour c) {
    shape(cr, ellipse(x + dir * 3, y, 9, 5.5), darker(c, 0.45),
          {.outline = 2.6, .shade = 0.2, .highlight = false});
}

// A hurt mouth is an open oval. Otherwise the control points lie below the ends, which makes a
// smile as y grows downwards, and a white tooth is set right of the middle.
void mouth(cairo_t* cr, double cx, double cy, double width, bool hurt) {
    cairo_new_path(cr);
    if (hurt) {
        flat(cr, ellipse(cx, cy + 1, width * 0.32, width * 0.28), palette::outline);
        return;
    }
    cairo_move_to(cr, cx - width / 2, cy);
    cairo_curve_to(cr, cx - width / 4, cy + width * 0.35, cx + width / 4, cy + width * 0.35, cx + width / 2,
                   cy);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::outline);
    cairo_stroke(cr);
    flat(cr,
         polygon({{cx + width * 0.12, cy + width * 0.18},
                  {cx + width * 0.3, cy + width * 0.14},
                  {cx + width * 0.22, cy + width * 0.4}}),
         palette::white);
}

// Two crossed strokes replace the eye; r is half the width of the cross.
void hurtEye(cairo_t* cr, double cx, double cy, double r) {
    line(cr, {{cx - r, cy - r}, {cx + r, cy + r}}, 2.6, palette::outline);
    line(cr, {{cx - r, cy + r}, {cx + r, cy - r}}, 2.6, palette::outline);
}

// All views share this outline, 68 units wide and reaching from 36 above the centre to 33 below.
// Callers place headwear at 32 above the centre, so it overlaps the head slightly.
PathFn bodyPath(double cx, double cy) {
    return blob({{cx, cy - 36},
                 {cx + 25, cy - 28},
                 {cx + 34, cy - 4},
                 {cx + 31, cy + 22},
                 {cx, cy + 33},
                 {cx - 31, cy + 22},
                 {cx - 34, cy - 4},
                 {cx - 25, cy - 28}});
}

// Side view looking right; the caller mirrors it for the left.
void drawSide(cairo_t* cr, int kind, const EnemyPose& pose) {
    const Colour c = bodyColour(kind);
    // The body hangs from `by` while the feet stay at 42, so a bob stretches the legs instead of
    // lifting the figure. A bob of -3.5 moves the hips from 20 to 16.5.
    const double by = -4 + pose.bob;
    const double s = pose.stride;
    // Back leg and arm, in shadow.
    limb(cr, {{-8, by + 24}, {-8 - 9 * s, 40}}, 9, darker(c, 0.3), 2.6);
    // The back leg takes -s and the front leg +s, so they swing against each other: at s = 1 the
    // feet are at -17 and 17, at s = -1 they have crossed to 1 and -1.
    foot(cr, -8 - 9 * s, 42, 1, c);
    limb(cr, {{-6, by + 4}, {-6 + 12 * s, by + 18}}, 8, darker(c, 0.3), 2.6);
    // Drawn before the body, so the sack appears to hang behind the back.
    if (kind == 2) coinSack(cr, -30, by - 4, 34);
    // The ear sits at the back of the head.
    shape(cr, polygon({{-16, by - 24}, {-40, by - 36}, {-26, by - 8}}), darker(c, 0.1),
          {.outline = 2.8, .shade = 0.2, .highlight = false});
    // Covers the inner ends of the back limbs and the ear, which were drawn first for that reason.
    shape(cr, bodyPath(0, by), c);
    headwear(cr, kind, 2, by - 32, true);
    flat(cr, ellipse(9, by + 11, 17, 14), lighter(c, 0.35));
    if (pose.hurt) {
        hurtEye(cr, 13, by - 12, 5);
        hurtEye(cr, 26, by - 12, 4);
    } else {
        eye(cr, 13, by - 12, 7.5, 0.8, 0.1);
        eye(cr, 26, by - 12, 6, 0.8, 0.1);
    }
    mouth(cr, 20, by + 3, 13, pose.hurt);
    // The front leg follows the body and keeps the full colour, which sets it apart from the
    // shaded back leg.
    limb(cr, {{8, by + 24}, {8 + 9 * s, 40}}, 9, c, 2.6);
    foot(cr, 8 + 9 * s, 42, 1, c);
    // The front arm reaches forward, holding the carried item out in front.
    const Pt hand{30 - 4 * s, by + 19 + 3 * s};
    limb(cr, {{10, by + 14}, {hand.x, hand.y}}, 8, c, 2.6);
    // The item is drawn between arm and hand, so the hand circle closes over its lower end.
    heldItem(cr, kind, hand.x + 5, hand.y - 12);
    shape(cr, circle(hand.x, hand.y, 5.5), c, {.outline = 2.4, .shade = 0.15, .highlight = false});
}

void drawFront(cairo_t* cr, int kind, const EnemyPose& pose) {
    const Colour c = bodyColour(kind);
    const double by = -4 + pose.bob;
    const double s = pose.stride;
    // The upper body shifts 2 units with the stride while the feet keep their places, which reads
    // as weight moving from leg to leg.
    const double sway = 2.0 * s;
    // From the front the sack is behind everything, so it is drawn first; drawBack draws it last.
    if (kind == 2) coinSack(cr, 28 + sway, by - 20, 30);
    for (double side : {-1.0, 1.0}) {
        // Only the foot on the side of the stride's sign leaves the ground: s = 1 lifts the right
        // one of the picture by 7, s = -1 the left one, and s = 0 neither.
        const double lift = std::max(0.0, side * s) * 7;
        limb(cr, {{side * 12 + sway, by + 24}, {side * 13, 39 - lift}}, 10, darker(c, 0.15), 2.6);
        shape(cr, ellipse(side * 14, 42 - lift, 9, 6), darker(c, 0.45),
              {.outline = 2.6, .shade = 0.2, .highlight = false});
    }
    for (double side : {-1.0, 1.0}) {
        shape(cr,
              polygon({{side * 26 + sway, by - 22}, {side * 46 + sway, by - 32}, {side * 32 + sway, by - 6}}),
              darker(c, 0.1), {.outline = 2.8, .shade = 0.2, .highlight = false});
    }
    shape(cr, bodyPath(sway, by), c);
    headwear(cr, kind, sway, by - 32, false);
    flat(cr, ellipse(sway, by + 12, 20, 14), lighter(c, 0.35));
    if (pose.hurt) {
        hurtEye(cr, -12 + sway, by - 10, 5);
        hurtEye(cr, 12 + sway, by - 10, 5);
    } else {
        eye(cr, -12 + sway, by - 11, 8, 0, 0.35);
        eye(cr, 12 + sway, by - 11, 8, 0, 0.35);
    }
    mouth(cr, sway, by + 5, 15, pose.hurt);
    for (double side : {-1.0, 1.0}) {
        // The hand above the lifted foot rises by up to 6 while the other one drops.
        const double swing = -side * s * 6;
        const Pt hand{side * 38 + sway, by + 14 + swing};
        limb(cr, {{side * 28 + sway, by + 2}, {hand.x, hand.y}}, 8, c, 2.6);
        // The item is in the hand on the picture's right here and on its left in drawBack, which
        // is the same hand seen from the other side.
        if (side > 0) heldItem(cr, kind, hand.x + 2, hand.y - 12);
        shape(cr, circle(hand.x, hand.y, 5.5), c, {.outline = 2.4, .shade = 0.15, .highlight = false});
    }
}

// Arms and legs come before the body, since they reach out from behind it in this view. There is
// no face, so pose.hurt changes nothing here.
void drawBack(cairo_t* cr, int kind, const EnemyPose& pose) {
    const Colour c = bodyColour(kind);
    const double by = -4 + pose.bob;
    const double s = pose.stride;
    const double sway = 2.0 * s;
    for (double side : {-1.0, 1.0}) {
        const double swing = side * s * 6;
        const Pt hand{side * 38 + sway, by + 14 + swing};
        limb(cr, {{side * 28 + sway, by + 2}, {hand.x, hand.y}}, 8, darker(c, 0.15), 2.6);
        if (side < 0) heldItem(cr, kind, hand.x - 2, hand.y - 12);
        shape(cr, circle(hand.x, hand.y, 5.5), darker(c, 0.15),
              {.outline = 2.4, .shade = 0.15, .highlight = false});
    }
    for (double side : {-1.0, 1.0}) {
        const double lift = std::max(0.0, side * s) * 7;
        limb(cr, {{side * 12 + sway, by + 24}, {side * 13, 39 - lift}}, 10, darker(c, 0.15), 2.6);
        shape(cr, ellipse(side * 14, 42 - lift, 9, 6), darker(c, 0.45),
              {.outline = 2.6, .shade = 0.2, .highlight = false});
    }
    for (double side : {-1.0, 1.0}) {
        shape(cr,
              polygon({{side * 26 + sway, by - 22}, {side * 46 + sway, by - 32}, {side * 32 + sway, by - 6}}),
              darker(c, 0.1), {.outline = 2.8, .shade = 0.2, .highlight = false});
    }
    shape(cr, bodyPath(sway, by), darker(c, 0.08));
    // A darker stripe down the back and a curled tail.
    flat(cr, ellipse(sway, by - 2, 6, 24), darker(c, 0.25), 0.6);
    // The tail follows the body so that its root lies on top of the back.
    limb(cr, {{sway, by + 24}, {sway + 6, by + 33}, {sway + 13, by + 30}}, 5, darker(c, 0.1), 2.4, true);
    headwear(cr, kind, sway, by - 32, false);
    // The sack hangs on the back, nearest to the viewer, so it covers the stripe and part of the
    // tail.
    if (kind == 2) coinSack(cr, sway, by + 2, 38);
}

// These words are parts of the file names and do not match the facing: the enemy drawn facing left
// is "normal" and the one facing right is "left". Changing a word renames four frames of every
// kind.
const char* walkWord(Facing f) {
    switch (f) {
    case Facing::Right:
        return "left";
    case Facing::Left:
        return "normal";
    case Facing::Front:
        return "top";
    case Facing::Back:
        return "bottom";
    }
    return "";
}

// Differs from walkWord only for Facing::Left, which is "right" here, so the two functions cannot
// stand in for each other.
const char* deathWord(Facing f) {
    switch (f) {
    case Facing::Right:
        return "left";
    case Facing::Left:
        return "right";
    case Facing::Front:
        return "top";
    case Facing::Back:
        return "bottom";
    }
    return "";
}

constexpr Facing facings[] = {Facing::Right, Facing::Left, Facing::Front, Facing::Back};

// Contact, passing, contact with the other leg, passing: the body rises as the legs pass.
EnemyPose walkPose(int frame) {
    // Frames count from 0. They give strides of 1, 0, -1, 0 and bobs of 0, -3.5, 0, -3.5; negative
    // is up.
    const double phase = frame / 4.0;
    const double stride = std::cos(2 * std::numbers::pi * phase);
    return {.stride = stride, .bob = -3.5 * (1.0 - std::fabs(stride)), .hurt = false};
}

void iceberg(cairo_t* cr) {
    // Kept as a path function because it is used twice, for the translucent block and for the
    // solid rim.
    const PathFn block =
        polygon({{-40, -30}, {-18, -48}, {20, -46}, {42, -24}, {44, 30}, {20, 48}, {-24, 48}, {-44, 26}});
    // The group fades fill and outline together to 0.62, leaving what lies under the block
    // visible. The cracks and glints come afterwards to keep their own opacity.
    cairo_push_group(cr);
    shape(cr, block, palette::ice, {.outline = 3.0, .shade = 0.2, .highlight = false});
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.62);
    line(cr, {{-18, -48}, {-10, -10}, {-44, 26}}, 2.0, palette::white, 0.7);
    line(cr, {{-10, -10}, {44, 30}}, 2.0, palette::white, 0.5);
    flat(cr, polygon({{-30, -28}, {-16, -40}, {-20, -12}}), palette::white, 0.75);
    flat(cr, polygon({{24, 20}, {34, 10}, {32, 34}}), palette::white, 0.5);
    // The rim faded with the block, so the path is laid again and stroked at full strength.
    cairo_new_path(cr);
    block(cr);
    cairo_set_line_width(cr, outlineWidth);
    setColour(cr, palette::iceDeep);
    cairo_stroke(cr);
}

// The stroke rises from lower left to upper right, close to the line along which drawHalves cuts.
// `reach` scales its length but not its width.
void slashStreak(cairo_t* cr, double alpha, double reach) {
    cairo_new_path(cr);
    cairo_move_to(cr, -reach, reach * 0.55);
    cairo_curve_to(cr, -reach * 0.3, reach * 0.05, reach * 0.3, -reach * 0.25, reach, -reach * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 11);
    setColour(cr, palette::outline, alpha * 0.5);
    // Preserving the path lets the white stroke follow the same curve; at 6 over 11 it leaves 2.5
    // units of dark edge on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColour(cr, palette::white, alpha);
    cairo_stroke(cr);
}

// The body cut in two along the slash, the halves sliding apart.
void drawHalves(cairo_t* cr, int kind, Facing facing, double apart, double spin) {
    // One fixed pose for all death frames, so only the distance and turn of the halves change
    // between them.
    const EnemyPose pose{.stride = 0.6, .bob = 0, .hurt = true};
    const double nx = 0.5, ny = 0.866; // the cut's normal, pointing down-right
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        // Each half moves along the normal, in opposite directions: 8 apart shifts the lower half
        // by (4, 6.9) and the upper by (-4, -6.9), opening a gap of 16.
        cairo_translate(cr, side * nx * apart, side * ny * apart);
        // The turn comes before the clip, so the cut edge rotates together with its half. `spin`
        // is in degrees.
        cairo_rotate(cr, side * spin * std::numbers::pi / 180.0);
        // The half-plane on this side of the cut line through the centre.
        const double big = 200;
        const double tx = -ny, ty = nx; // along the cut
        // The clip is a rectangle 400 long and 200 deep with one long edge on the cut, far larger
        // than the figure, so only the cut edge trims anything.
        cairo_new_path(cr);
        cairo_move_to(cr, tx * big, ty * big);
        cairo_line_to(cr, -tx * big, -ty * big);
        cairo_line_to(cr, -tx * big + side * nx * big, -ty * big + side * ny * big);
        cairo_line_to(cr, tx * big + side * nx * big, ty * big + side * ny * big);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The whole enemy is drawn for both halves; the clip alone decides which part remains.
        drawEnemy(cr, kind, facing, pose);
        cairo_restore(cr);
    }
}

// Spreads `count` marks evenly on a circle, starting at `turn` radians. The group gives the
// finished ring one opacity.
void burst(cairo_t* cr, Colour c, double radius, double size, double alpha, int count, double turn) {
    cairo_push_group(cr);
    for (int k = 0; k < count; ++k) {
        const double a = turn + k * 2 * std::numbers::pi / count;
        const double x = std::cos(a) * radius, y = std::sin(a) * radius;
        // Stars and dots take turns, which closes evenly only for an even count; the callers use 6
        // and 8.
        if (k % 2) {
            star(cr, x, y, size, size * 0.45, 4, palette::white, 2.2);
        } else {
            shape(cr, circle(x, y, size * 0.7), lighter(c, 0.2),
                  {.outline = 2.4, .shade = 0.2, .highlight = false});
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Frames count from 1 here, unlike in walkPose. The halves drift from 1.5 to 24 units and turn
// from 0 to 22 degrees, the streak is gone from frame 3 on, and the last two frames fade.
void deathFrame(cairo_t* cr, int kind, Facing facing, int frame) {
    const Colour c = bodyColour(kind);
    switch (frame) {
    case 1:
        drawHalves(cr, kind, facing, 1.5, 0);
        slashStreak(cr, 1.0, 52);
        break;
    case 2:
        burst(cr, c, 40, 7, 1.0, 6, 0.3);
        // Drawn after the burst, so the marks fly out from behind the body.
        drawHalves(cr, kind, facing, 8, 6);
        slashStreak(cr, 0.55, 56);
        break;
    case 3:
        burst(cr, c, 52, 8, 0.9, 8, 0.1);
        // Without the group, fading each shape by itself would let the limbs show through the
        // body.
        cairo_push_group(cr);
        drawHalves(cr, kind, facing, 16, 14);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.8);
        break;
    // Takes frame 4, the last and faintest one.
    default:
        burst(cr, c, 60, 6, 0.55, 8, 0.5);
        cairo_push_group(cr);
        drawHalves(cr, kind, facing, 24, 22);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.35);
        break;
    }
}

} // namespace

// The entry point for all views: it picks the drawing for the facing and restores the caller's
// transform, so drawHalves can call it inside its own shift and clip.
void drawEnemy(cairo_t* cr, int kind, Facing facing, const EnemyPose& pose) {
    cairo_save(cr);
    // Drawn on a 100-unit grid, shown a little smaller so that every kind stays near 100 units.
    cairo_scale(cr, 0.9, 0.9);
    switch (facing) {
    case Facing::Right:
        drawSide(cr, kind, pose);
        break;
    case Facing::Left:
        cairo_save(cr);
        // Negating x mirrors everything drawn, including the carried item and the sack, so one
        // side view serves both directions.
        cairo_scale(cr, -1, 1);
        drawSide(cr, kind, pose);
        cairo_restore(cr);
        break;
    case Facing::Front:
        drawFront(cr, kind, pose);
        break;
    case Facing::Back:
        drawBack(cr, kind, pose);
        break;
    }
    cairo_restore(cr);
}

// Six kinds, four facings and four frames give 96 pictures, followed by the iceberg.
Catalogue enemyWalkArt() {
    Catalogue out;
    for (int kind = 1; kind <= 6; ++kind) {
        for (Facing facing : facings) {
            const std::string stem = "enemy_" + std::to_string(kind) + "_" + walkWord(facing);
            for (int frame = 1; frame <= 4; ++frame) {
                // The stem doubles as the group, so the four frames of one walk share a rectangle
                // and do not jump as they play.
                out.push_back(frameArt(stem + "_0" + std::to_string(frame) + ".png", "enemy", stem,
                                       [kind, facing, frame](cairo_t* cr, const Target&) {
                                           // File names count from 1 but walkPose from 0.
                                           drawEnemy(cr, kind, facing, walkPose(frame - 1));
                                       }));
            }
        }
    }
    out.push_back(frameArt("img-iceberg.png", "enemy", "", [](cairo_t* cr, const Target&) { iceberg(cr); }));
    return out;
}

// Mirrors the walk list, with 96 pictures for a sheet of their own.
Catalogue enemyDeathArt() {
    Catalogue out;
    for (int kind = 1; kind <= 6; ++kind) {
        for (Facing facing : facings) {
            const std::string stem = "enemy_" + std::to_string(kind) + "_" + deathWord(facing) + "_slashed";
            for (int frame = 1; frame <= 4; ++frame) {
                // Sharing the stem's rectangle matters most here, because the halves drift apart
                // from frame to frame and separately trimmed frames would differ in size.
                out.push_back(frameArt(stem + "_0" + std::to_string(frame) + ".png", "enemy_slashed", stem,
                                       [kind, facing, frame](cairo_t* cr, const Target&) {
                                           deathFrame(cr, kind, facing, frame);
                                       }));
            }
        }
    }
    return out;
}

} // namespace content::art
