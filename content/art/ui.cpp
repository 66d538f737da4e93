/*
 * Draws the interface pictures and lists them in one catalogue. Buttons go through pressable,
 * directly or by way of the round and pill helpers, which supply the face's outline and pass on an
 * icon callback that is drawn around the button's centre. Panels, ribbon, title and check box are
 * built straight from shapes. In uiArt a local helper registers the released and pressed pictures
 * under one stem, so that the two stay matched, while pictures with other naming or a third state
 * are added by hand.
 */
#include "content/art/ui.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "content/art/heroes.h"
#include "content/art/pen.h"
#include "content/art/props.h"
#include "content/art/weapons.h"
#include "content/ui_metrics.h"

namespace content::art {

// A face that sits on a darker lip; pressed, it sinks onto the lip. Both states fill the same
// rectangle, so a button never changes size when touched.
void pressable(cairo_t* cr, const PathFn& face, Colour colour, bool pressed, bool dim, const Icon& icon) {
    // The face travels 4.5 units while the lip stays 4 below the resting outline, so 2.5 units of
    // lip still show when pressed.
    const double lift = pressed ? 1.5 : -3.0;
    // Dim is tested first, so a dimmed button takes the greyed colour even if pressed; the lift
    // above still follows pressed alone.
    const Colour c = dim ? mix(colour, hex(0x8a8494), 0.75) : pressed ? darker(colour, 0.12) : colour;
    // Drawn before the translation so that it does not move with the face. Its colour comes from
    // c, so it follows the dimmed or pressed tint.
    shape(cr, moved(face, 0, 4), darker(c, 0.45), {.shade = 0.0, .highlight = false});
    // Face and icon share the shift; the restore at the end keeps it from reaching whatever the
    // caller draws afterwards.
    cairo_save(cr);
    cairo_translate(cr, 0, lift);
    shape(cr, face, c, {.shade = 0.22, .shadeDepth = 0.1});
    // A default-constructed Icon is allowed and means a bare button.
    if (icon) {
        if (dim) {
            // The icon is first drawn whole into a group and then faded as one picture. Fading its
            // parts one by one would let outlines and overlapping shapes show through each other.
            cairo_push_group(cr);
            icon(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.5);
        } else {
            icon(cr);
        }
    }
    cairo_restore(cr);
}

// Note the order of the flags: dim comes last here but before the icon in pressable.
void roundButton(cairo_t* cr, double radius, Colour colour, bool pressed, const Icon& icon, bool dim) {
    pressable(cr, circle(0, 0, radius), colour, pressed, dim, icon);
}

namespace {

constexpr double pi = std::numbers::pi;

// A corner radius of half the height turns the short ends into half circles. The pill is centred
// on the origin, so an icon placed off-centre has to translate itself.
void pillButton(cairo_t* cr, double w, double h, Colour colour, bool pressed, const Icon& icon) {
    pressable(cr, roundedRect(-w / 2, -h / 2, w, h, h / 2), colour, pressed, false, icon);
}

// Icons, white with an outline so they read on any button colour.
void playIcon(cairo_t* cr, double s) {
    // The tip reaches further from the origin than the flat side, which keeps the triangle's
    // weight near the middle. At s = 92 the corners lie at -29.4 and 50.6, with the centroid only
    // about 3 units left of centre.
    shape(cr, blob({{-s * 0.32, -s * 0.5}, {s * 0.55, 0}, {-s * 0.32, s * 0.5}}), palette::white,
          {.shade = 0.1, .highlight = false});
}

void resumeIcon(cairo_t* cr) {
    // The bar ends at x = -11 and the triangle, 30 tall like the bar and moved 6 to the right,
    // starts near -3.6, so the two stay apart.
    shape(cr, roundedRect(-19, -15, 8, 30, 2), palette::white, {.shade = 0.1, .highlight = false});
    cairo_save(cr);
    cairo_translate(cr, 6, 0);
    playIcon(cr, 30);
    cairo_restore(cr);
}

void trophyIcon(cairo_t* cr) {
    // The handles go down before the cup, which then covers their inner ends.
    limb(cr, {{-18, -14}, {-24, -8}, {-18, 2}}, 4, palette::gold, 2.2, true);
    limb(cr, {{18, -14}, {24, -8}, {18, 2}}, 4, palette::gold, 2.2, true);
    shape(cr, blob({{-17, -20}, {17, -20}, {14, 0}, {0, 8}, {-14, 0}}), palette::gold, {.shade = 0.25});
    shape(cr, roundedRect(-4, 6, 8, 10, 2), palette::gold,
          {.outline = 2.4, .shade = 0.2, .highlight = false});
    shape(cr, roundedRect(-13, 15, 26, 8, 3), palette::coinEdge,
          {.outline = 2.4, .shade = 0.2, .highlight = false});
    star(cr, 0, -9, 6, 2.6, 5, palette::white, 0);
}

void bagIcon(cairo_t* cr) {
    // The handle's ends reach y = -12, just below the bag's top edge at -14, so the body drawn
    // next hides them.
    limb(cr, {{-9, -12}, {-9, -22}, {9, -22}, {9, -12}}, 3.5, palette::white, 2.4, true);
    shape(cr, roundedRect(-20, -14, 40, 36, 8), palette::white, {.shade = 0.18});
    coin(cr, 0, 5, 20, 1.0);
}

void houseIcon(cairo_t* cr) {
    shape(cr, polygon({{-26, -2}, {0, -26}, {26, -2}, {20, -2}, {20, 22}, {-20, 22}, {-20, -2}}),
          palette::white, {.shade = 0.18});
    shape(cr, roundedRect(-7, 6, 14, 16, 3), palette::buttonOrange,
          {.outline = 2.4, .shade = 0.2, .highlight = false});
}

void pauseIcon(cairo_t* cr) {
    for (const double x : {-11.0, 11.0})
        shape(cr, roundedRect(x - 6, -17, 12, 34, 4), palette::white, {.shade = 0.1});
}

void replayIcon(cairo_t* cr) {
    // Clears any current point; otherwise cairo_arc would join it to the start of the arc with a
    // straight line.
    cairo_new_path(cr);
    // The arc runs from -63 to 243 degrees, leaving a gap of 54 degrees at the top, since cairo's
    // negative angles point upwards.
    cairo_arc(cr, 0, 0, 20, -pi * 0.35, pi * 1.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 13);
    setColour(cr, palette::outline);
    cairo_stroke(cr);
    // cairo_stroke has emptied the path, so the arc is set out again. Stroking 7 wide over 13
    // leaves a dark edge of 3 units on both sides.
    cairo_arc(cr, 0, 0, 20, -pi * 0.35, pi * 1.35);
    cairo_set_line_width(cr, 7);
    setColour(cr, palette::white);
    cairo_stroke(cr);
    // The arrowhead sits on the arc's starting end, near (9, -18), and hides its round cap.
    shape(cr, polygon({{4, -30}, {22, -20}, {6, -8}}), palette::white,
          {.outline = 2.6, .shade = 0.1, .highlight = false});
}

void shareIcon(cairo_t* cr) {
    const Pt a{-15, 0}, b{14, -16}, c{14, 16};
    // Running from b through a to c draws both arms as one line, so they join cleanly under the
    // dot at a. The dots are drawn afterwards to cover the line's ends.
    line(cr, {b, a, c}, 9, palette::outline);
    line(cr, {b, a, c}, 4, palette::white);
    for (const Pt& p : {a, b, c})
        shape(cr, circle(p.x, p.y, 8), palette::white, {.outline = 2.6, .shade = 0.1, .highlight = false});
}

void backIcon(cairo_t* cr) {
    shape(cr, polygon({{-22, 0}, {-2, -18}, {-2, -8}, {20, -8}, {20, 8}, {-2, 8}, {-2, 18}}), palette::white,
          {.shade = 0.12, .highlight = false});
}

void speakerIcon(cairo_t* cr, bool on) {
    shape(cr, polygon({{-20, -8}, {-10, -8}, {4, -20}, {4, 20}, {-10, 8}, {-20, 8}}), palette::white,
          {.shade = 0.12, .highlight = false});
    if (on) {
        // Two waves of radius 10 and 18 open to the right from x = 4, each spanning 0.8 radians
        // above and below the axis. Each wave is finished, dark then white, before the next.
        for (int k = 1; k <= 2; ++k) {
            cairo_new_path(cr);
            cairo_arc(cr, 4, 0, 8.0 * k + 2, -0.8, 0.8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 8);
            setColour(cr, palette::outline);
            cairo_stroke(cr);
            cairo_arc(cr, 4, 0, 8.0 * k + 2, -0.8, 0.8);
            cairo_set_line_width(cr, 3.6);
            setColour(cr, palette::white);
            cairo_stroke(cr);
        }
    } else {
        // The cross takes the place of the waves and fills the same side of the speaker.
        limb(cr, {{12, -9}, {26, 9}}, 4, palette::buttonRed, 2.4);
        limb(cr, {{12, 9}, {26, -9}}, 4, palette::buttonRed, 2.4);
    }
}

void filmIcon(cairo_t* cr) {
    shape(cr, roundedRect(-22, -15, 44, 30, 6), palette::white, {.shade = 0.15, .highlight = false});
    shape(cr, blob({{-6, -9}, {10, 0}, {-6, 9}}), palette::buttonPurple,
          {.outline = 2.2, .shade = 0.1, .highlight = false});
}

void letterIcon(cairo_t* cr, const std::string& s) {
    text(cr, FontFace::Sans, 44, s, 0, 15, palette::white, Align::Centre, 3);
}

// Any name other than the first three gets the tornado. itemColour has the same fallback, so a new
// item must be added to both or it will look like "storm".
void itemIcon(cairo_t* cr, const std::string& item) {
    if (item == "slow")
        hourglass(cr, 0, 0, 46, -12);
    else if (item == "fire")
        flame(cr, 0, -2, 50, 0.3);
    else if (item == "ice")
        snowflake(cr, 0, 0, 46, hex(0xeafcff));
    else
        miniTornado(cr, 0, -1, 48, 0.3);
}

Colour itemColour(const std::string& item) {
    if (item == "slow") return palette::slow;
    if (item == "fire") return palette::fire;
    if (item == "ice") return palette::ice;
    return palette::storm;
}

void ribbon(cairo_t* cr, double w, Colour c) {
    const double h = 84;
    // The tails are drawn first so that the band covers their inner ends. With w = 420 the band
    // ends at 210, while a tail starts at 170, reaches 240 and is notched back to 218.
    for (double side : {-1.0, 1.0}) {
        shape(cr,
              polygon({{side * (w / 2 - 40), -h / 2 + 22},
                       {side * (w / 2 + 30), -h / 2 + 22},
                       {side * (w / 2 + 8), 4 + 10},
                       {side * (w / 2 + 30), h / 2 + 10},
                       {side * (w / 2 - 40), h / 2 + 10}}),
              darker(c, 0.3), {.shade = 0.1, .highlight = false});
    }
    // The middle points of the top and bottom edges are both raised by 10, so the band arches
    // while keeping its height of 84 there.
    shape(cr,
          blob({{-w / 2, -h / 2},
                {0, -h / 2 - 10},
                {w / 2, -h / 2},
                {w / 2, h / 2},
                {0, h / 2 - 10},
                {-w / 2, h / 2}}),
          c, {.shade = 0.2, .shadeDepth = 0.08});
}

void coinPill(cairo_t* cr) {
    shape(cr, roundedRect(-115, -30, 230, 60, 30), hex(0x4a3a5e), {.shade = 0.0, .highlight = false});
    // The darker inlay sits 7 units inside the pill on each side, and its ends keep the same
    // centre of curvature because its radius is smaller by 7 too.
    flat(cr, roundedRect(-108, -23, 216, 46, 23), hex(0x2b2233), 0.45);
    coin(cr, -84, 0, 48, 1.0);
    star(cr, -84, 0, 9, 4, 5, lighter(palette::gold, 0.6), 1.8);
}

void checkBox(cairo_t* cr, bool pressed) {
    shape(cr, roundedRect(-30, -26, 60, 60, 16), darker(palette::panelEdge, 0.4),
          {.shade = 0.0, .highlight = false});
    // The lip's top is at -26, so the box stands 6 units above it when released and 2 when
    // pressed.
    shape(cr, roundedRect(-30, pressed ? -28 : -32, 60, 60, 16), pressed ? hex(0xfff0b0) : palette::white,
          {.shade = 0.12, .shadeDepth = 0.08, .highlight = false});
}

// The tick is a picture of its own, set in the same coordinates as the box so that it can be laid
// over it without an offset.
void tick(cairo_t* cr) {
    limb(cr, {{-16, -2}, {-4, 12}, {20, -18}}, 9, palette::buttonGreen, 3.0);
}

void heroCard(cairo_t* cr) {
    shape(cr, roundedRect(-68, -118, 136, 240, 22), darker(palette::panelEdge, 0.35),
          {.shade = 0.0, .highlight = false});
    shape(cr, roundedRect(-68, -122, 136, 240, 22), palette::panel,
          {.shade = 0.1, .shadeDepth = 0.04, .highlight = false});
    // The pale window ends at y = 30, and the darker ellipse centred at 22 lies along its foot.
    // Both are flat fills that go on after the card so as not to be covered.
    flat(cr, roundedRect(-56, -110, 112, 140, 16), hex(0xbfe3ff));
    flat(cr, ellipse(0, 22, 44, 8), hex(0x8fc7f0));
}

void itemRow(cairo_t* cr) {
    shape(cr, roundedRect(-280, -56, 560, 120, 24), darker(palette::panelEdge, 0.35),
          {.shade = 0.0, .highlight = false});
    shape(cr, roundedRect(-280, -60, 560, 120, 24), palette::panel,
          {.shade = 0.1, .shadeDepth = 0.04, .highlight = false});
    // The round patch is centred 212 to the left, leaving a margin of 22 to the row's left edge.
    flat(cr, circle(-212, 0, 46), hex(0xf2dfb8));
}

void plate(cairo_t* cr) {
    shape(cr, roundedRect(-200, -44, 400, 96, 30), darker(palette::panelEdge, 0.35),
          {.shade = 0.0, .highlight = false});
    shape(cr, roundedRect(-200, -48, 400, 96, 30), palette::panel,
          {.shade = 0.1, .shadeDepth = 0.05, .highlight = false});
}

void titleLogo(cairo_t* cr) {
    // The slash is drawn before the words so that both lie over it.
    cairo_new_path(cr);
    cairo_move_to(cr, -230, 60);
    cairo_curve_to(cr, -90, 10, 80, -60, 240, -110);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 22);
    setColour(cr, palette::energyGlow, 0.5);
    // Preserving the path lets the narrow white stroke follow exactly the curve of the wide
    // half-transparent glow.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8);
    setColour(cr, palette::white);
    cairo_stroke(cr);
    text(cr, FontFace::Marker, 104, "Glyph", -30, -22, palette::gold, Align::Centre, 7);
    text(cr, FontFace::Marker, 116, "Fury", 40, 78, palette::buttonOrange, Align::Centre, 7);
}

struct Pair {
    std::string stem;
    std::function<void(cairo_t*, bool pressed)> draw;
};

} // namespace

Catalogue uiArt() {
    Catalogue out;
    // Button pairs share a rectangle: "<stem>.png" and "<stem>-press.png".
    auto pair = [&out](const std::string& stem, const std::string& pressedName,
                       std::function<void(cairo_t*, bool)> draw) {
        // Each lambda holds its own copy of draw, so the entry can still be drawn after the
        // helper's parameters are gone. The shared stem is what ties both pictures to one
        // rectangle.
        out.push_back(imageArt(stem + ".png", stem, [draw](cairo_t* cr, const Target&) { draw(cr, false); }));
        out.push_back(imageArt(pressedName, stem, [draw](cairo_t* cr, const Target&) { draw(cr, true); }));
    };
    // These names end in "-normal" and "-pressing", which the pair helper does not produce. The
    // item's name is copied into both the outer and the inner lambda, because the loop variable
    // ends with each round.
    for (const std::string item : {"slow", "fire", "ice", "storm"}) {
        const std::string stem = "btn-item-" + item;
        out.push_back(imageArt(stem + "-normal.png", stem, [item](cairo_t* cr, const Target&) {
            roundButton(cr, 39, itemColour(item), false, [item](cairo_t* c) { itemIcon(c, item); });
        }));
        out.push_back(imageArt(stem + "-pressing.png", stem, [item](cairo_t* cr, const Target&) {
            roundButton(cr, 39, itemColour(item), true, [item](cairo_t* c) { itemIcon(c, item); });
        }));
    }
    const Icon bolt = [](cairo_t* c) { lightning(c, 0, 0, 50, palette::energy); };
    pair("btn-energy", "btn-energy-press.png",
         [bolt](cairo_t* cr, bool p) { roundButton(cr, 42, palette::buttonPurple, p, bolt); });
    // The third state uses the stem of the energy pair and passes dim as true, which greys the
    // face and halves the bolt's opacity.
    out.push_back(imageArt("btn-energy-disabled.png", "btn-energy", [bolt](cairo_t* cr, const Target&) {
        roundButton(cr, 42, palette::buttonPurple, false, bolt, true);
    }));

    pair("btn-play", "btn-play-press.png", [](cairo_t* cr, bool p) {
        roundButton(cr, 84, palette::buttonGreen, p, [](cairo_t* c) { playIcon(c, 92); });
    });
    pair("btn-store", "btn-store-press.png", [](cairo_t* cr, bool p) {
        // Released, the bag is its own sprite over the button (the menu hides it while held).
        roundButton(cr, 52, palette::buttonOrange, p, p ? Icon(&bagIcon) : Icon());
    });
    out.push_back(imageArt("icon-store.png", "", [](cairo_t* cr, const Target&) { bagIcon(cr); }));
    pair("btn-score", "btn-score-press.png",
         [](cairo_t* cr, bool p) { roundButton(cr, 52, palette::buttonBlue, p, &trophyIcon); });
    pair("btn-video", "btn-video-press.png", [](cairo_t* cr, bool p) {
        // Size and icon offset come from ui_metrics.h, so the picture follows any change made
        // there.
        pillButton(cr, ui::videoPillWidth, ui::videoPillHeight, palette::buttonPurple, p, [](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, ui::videoIconX, 0);
            filmIcon(c);
            cairo_restore(c);
        });
    });
    pair("btn-facebook", "btn-facebook-press.png", [](cairo_t* cr, bool p) {
        pressable(cr, roundedRect(-44, -44, 88, 88, 22), hex(0x4267b2), p, false,
                  [](cairo_t* c) { letterIcon(c, "f"); });
    });
    pair("btn-twitter", "btn-twitter-press.png", [](cairo_t* cr, bool p) {
        pressable(cr, roundedRect(-44, -44, 88, 88, 22), hex(0x39a7e8), p, false,
                  [](cairo_t* c) { letterIcon(c, "t"); });
    });
    pair("btn-google", "btn-google-press.png", [](cairo_t* cr, bool p) {
        pressable(cr, roundedRect(-44, -44, 88, 88, 22), hex(0xe0533f), p, false,
                  [](cairo_t* c) { letterIcon(c, "g+"); });
    });
    pair("btn-sound-on", "btn-sound-on-press.png", [](cairo_t* cr, bool p) {
        roundButton(cr, 40, palette::buttonGreen, p, [](cairo_t* c) { speakerIcon(c, true); });
    });
    pair("btn-sound-off", "btn-sound-off-press.png", [](cairo_t* cr, bool p) {
        roundButton(cr, 40, hex(0x9a94a4), p, [](cairo_t* c) { speakerIcon(c, false); });
    });
    pair("btn-home", "btn-home-press.png",
         [](cairo_t* cr, bool p) { roundButton(cr, 52, palette::buttonOrange, p, &houseIcon); });
    pair("btn-replay", "btn-replay-press.png",
         [](cairo_t* cr, bool p) { roundButton(cr, 64, palette::buttonGreen, p, &replayIcon); });
    pair("btn-share", "btn-share-press.png",
         [](cairo_t* cr, bool p) { roundButton(cr, 52, palette::buttonBlue, p, &shareIcon); });
    pair("btn-back", "btn-back-press.png",
         [](cairo_t* cr, bool p) { roundButton(cr, 42, palette::buttonRed, p, &backIcon); });
    pair("btn-items", "btn-items-press.png", [](cairo_t* cr, bool p) {
        pillButton(cr, 380, 112, palette::buttonOrange, p, [](cairo_t* c) {
            cairo_save(c);
            // The pill spans -190 to 190, so this puts the flame 60 units in from its left end and
            // leaves the rest of the face bare.
            cairo_translate(c, -130, 0);
            flame(c, 0, 0, 52, 0.2);
            cairo_restore(c);
        });
    });
    pair("btn-heroes", "btn-heroes-press.png", [](cairo_t* cr, bool p) {
        pillButton(cr, 380, 112, palette::buttonBlue, p, [](cairo_t* c) {
            cairo_save(c);
            // cairo applies the latest transformation to the drawing first: the sword is shrunk,
            // then turned by 0.5 radians, about 29 degrees clockwise, and finally moved left.
            // Putting the rotation before the translation would swing the sword around the pill's
            // centre and lift it off the axis.
            cairo_translate(c, -130, 0);
            cairo_rotate(c, 0.5);
            cairo_scale(c, 0.8, 0.8);
            drawSword(c);
            cairo_restore(c);
        });
    });
    pair("btn-pause", "btn-pause-press.png",
         [](cairo_t* cr, bool p) { roundButton(cr, 34, palette::buttonBlue, p, &pauseIcon); });
    // The menu's way back into an interrupted run: the sign of play and pause.
    pair("btn-resume", "btn-resume-press.png",
         [](cairo_t* cr, bool p) { roundButton(cr, 40, palette::buttonGreen, p, &resumeIcon); });
    // Dims the run behind the pause panel; stretched over the screen.
    out.push_back(imageArt(
        "panel-dim.png", "",
        [](cairo_t* cr, const Target&) {
            // The fill covers the fixed extent exactly, with no outline or clear margin that would
            // show up as an edge when stretched.
            cairo_rectangle(cr, -16, -16, 32, 32);
            setColour(cr, hex(0x1c1426), 0.62);
            cairo_fill(cr);
        },
        fixedExtent(-16, -16, 32, 32)));
    pair("btn-buy", "btn-buy-press.png",
         [](cairo_t* cr, bool p) { pillButton(cr, 150, 62, palette::buttonGreen, p, Icon()); });

    out.push_back(imageArt("title.png", "", [](cairo_t* cr, const Target&) { titleLogo(cr); }));
    out.push_back(imageArt("panel-coins.png", "", [](cairo_t* cr, const Target&) { coinPill(cr); }));
    out.push_back(imageArt("panel-ribbon.png", "",
                           [](cairo_t* cr, const Target&) { ribbon(cr, 420, palette::buttonRed); }));
    out.push_back(imageArt("panel-item.png", "", [](cairo_t* cr, const Target&) { itemRow(cr); }));
    out.push_back(imageArt("panel-hero.png", "", [](cairo_t* cr, const Target&) { heroCard(cr); }));
    out.push_back(imageArt("panel-plate.png", "", [](cairo_t* cr, const Target&) { plate(cr); }));
    out.push_back(imageArt("badge.png", "", [](cairo_t* cr, const Target&) {
        shape(cr, circle(0, 0, 17), palette::buttonRed, {.outline = 2.6, .shade = 0.2, .highlight = false});
    }));
    out.push_back(imageArt("icon-coin.png", "", [](cairo_t* cr, const Target&) { coin(cr, 0, 0, 34, 1.0); }));
    // Box, pressed box and tick share this one extent, centred on the origin, so swapping or
    // stacking them causes no shift.
    const Extent check =
        fixedExtent(-ui::checkBoxWidth / 2, -ui::checkBoxHeight / 2, ui::checkBoxWidth, ui::checkBoxHeight);
    out.push_back(imageArt(
        "check-box.png", "", [](cairo_t* cr, const Target&) { checkBox(cr, false); }, check));
    out.push_back(imageArt(
        "check-box-press.png", "", [](cairo_t* cr, const Target&) { checkBox(cr, true); }, check));
    out.push_back(imageArt(
        "check-tick.png", "", [](cairo_t* cr, const Target&) { tick(cr); }, check));
    return out;
}

} // namespace content::art
