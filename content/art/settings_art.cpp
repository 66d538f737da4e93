/*
 * Builds the catalogue of pictures for buttons, a row panel and small marker cues, each entry
 * pairing a file name with a lambda that draws it through cairo around the origin. Buttons are
 * made from a lip, a face and, for the round one, a cog laid on top. A cue is a white plate whose
 * outline depends on the kind, with a matching emblem over it. Both cue helpers pick by the same
 * kind strings, so they have to be changed together.
 */
#include "content/art/settings_art.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/pen.h"
#include "content/art/props.h"

namespace content::art {
namespace {

constexpr double pi = std::numbers::pi;

// A face on a darker lip that sinks when pressed, as every button of the screens.
void pressable(cairo_t* cr, const PathFn& face, Colour colour, bool pressed) {
    const Colour c = pressed ? darker(colour, 0.12) : colour;
    // The lip is drawn before the shift below, so it stays 4 units down in both states and only
    // the face travels, from -3 to 1.5.
    shape(cr, moved(face, 0, 4), darker(c, 0.45), {.shade = 0.0, .highlight = false});
    // The shift is not undone here: whatever the caller draws next, such as the cog, moves with
    // the face.
    cairo_translate(cr, 0, pressed ? 1.5 : -3.0);
    shape(cr, face, c, {.shade = 0.22, .shadeDepth = 0.1});
}

// A cog of eight teeth around a hole.
void gearIcon(cairo_t* cr) {
    std::vector<Pt> rim;
    constexpr int teeth = 8;
    for (int k = 0; k < teeth * 4; ++k) {
        // Four points make one tooth, 32 in all, 11.25 degrees apart. Points 1 and 2 of a group
        // lie at radius 24 and points 0 and 3 at 17, so the first tooth's tip runs from 5.6 to
        // 16.9 degrees.
        const double a = 2 * pi * (k - 0.5) / (teeth * 4);
        const double r = (k % 4 == 1 || k % 4 == 2) ? 24 : 17;
        rim.push_back({r * std::cos(a), r * std::sin(a)});
    }
    shape(cr, polygon(rim), palette::white, {.shade = 0.12, .highlight = false});
    shape(cr, circle(0, 0, 7), hex(0x6f6a86), {.outline = 2.6, .shade = 0.0, .highlight = false});
}

// The outline a cue takes for each kind: the shape alone tells them apart.
PathFn cueShape(const std::string& kind) {
    constexpr double r = 21;
    if (kind == "coin") return circle(0, 0, r);
    if (kind == "fire") return polygon({{0, -r * 1.1}, {r * 1.05, r * 0.8}, {-r * 1.05, r * 0.8}});
    if (kind == "ice") {
        std::vector<Pt> six;
        for (int k = 0; k < 6; ++k)
            six.push_back({r * std::cos(pi / 3 * k), r * std::sin(pi / 3 * k)});
        return polygon(six);
    }
    if (kind == "slow") return roundedRect(-r * 0.9, -r * 0.9, r * 1.8, r * 1.8, 5);
    // The diamond serves "storm" and also any kind not named above.
    return polygon({{0, -r * 1.15}, {r * 1.05, 0}, {0, r * 1.15}, {-r * 1.05, 0}});
}

void cue(cairo_t* cr, const std::string& kind) {
    // A white plate in a dark outline reads on every body colour and every ground.
    shape(cr, cueShape(kind), palette::white, {.outline = 3.6, .shade = 0.15, .highlight = false});
    // The tests mirror those in cueShape, with the tornado as the fallback that goes with the
    // diamond.
    if (kind == "coin")
        coin(cr, 0, 0, 24, 1.0);
    else if (kind == "fire")
        flame(cr, 0, 3, 22, 0.2);
    else if (kind == "ice")
        snowflake(cr, 0, 0, 26, palette::iceDeep);
    else if (kind == "slow")
        hourglass(cr, 0, 0, 24, 0);
    else
        miniTornado(cr, 0, 0, 26, 0.3);
}

} // namespace

Catalogue settingsArt() {
    Catalogue out;
    for (bool pressed : {false, true}) {
        out.push_back(imageArt(pressed ? "btn-settings-press.png" : "btn-settings.png", "btn-settings",
                               [pressed](cairo_t* cr, const Target&) {
                                   pressable(cr, circle(0, 0, 40), palette::buttonPurple, pressed);
                                   gearIcon(cr);
                               }));
        out.push_back(imageArt(pressed ? "btn-choice-press.png" : "btn-choice.png", "btn-choice",
                               [pressed](cairo_t* cr, const Target&) {
                                   pressable(cr, roundedRect(-104, -23, 208, 46, 23), palette::buttonBlue,
                                             pressed);
                               }));
    }
    out.push_back(imageArt("panel-row.png", "", [](cairo_t* cr, const Target&) {
        // Same size as the panel drawn next but 4 units lower, so just a strip of it shows along
        // the bottom edge.
        shape(cr, roundedRect(-300, -26, 600, 56, 20), darker(palette::panelEdge, 0.35),
              {.shade = 0.0, .highlight = false});
        shape(cr, roundedRect(-300, -30, 600, 56, 20), palette::panel,
              {.shade = 0.08, .shadeDepth = 0.05, .highlight = false});
    }));
    // The lambda copies a pointer to a string literal, which stays valid for the whole run of the
    // program.
    for (const char* kind : {"coin", "fire", "ice", "slow", "storm"}) {
        out.push_back(imageArt(std::string("cue-") + kind + ".png", "",
                               [kind](cairo_t* cr, const Target&) { cue(cr, kind); }));
    }
    return out;
}

} // namespace content::art
