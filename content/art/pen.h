// Drawing helpers for the house style. Everything is drawn in phone design units with y down
// (cairo's convention) around the picture's anchor; the bake scales for the target folder.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "content/art/colour.h"

namespace content::art {

struct Pt {
    double x = 0.0, y = 0.0;
};

// Adds one closed path (or several) to the context.
using PathFn = std::function<void(cairo_t*)>;

inline constexpr double outlineWidth = 3.2;

PathFn circle(double cx, double cy, double r);
PathFn ellipse(double cx, double cy, double rx, double ry);
PathFn roundedRect(double x, double y, double w, double h, double r);
PathFn polygon(std::vector<Pt> points);
// A smooth closed curve through the points.
PathFn blob(std::vector<Pt> points);
// The path turned by `degrees` (clockwise on screen) about (cx, cy).
PathFn turned(PathFn path, double cx, double cy, double degrees);
PathFn moved(PathFn path, double dx, double dy);

void setColour(cairo_t* cr, Colour c, double alpha = 1.0);

struct Look {
    double outline = outlineWidth;
    double shade = 0.3;       // how dark the lower-right crescent is (0 for none)
    double shadeDepth = 0.14; // crescent thickness, a fraction of the shape's size
    bool highlight = true;    // a soft gloss at the upper left
};

// Flat fill, soft shade, gloss and bold outline.
void shape(cairo_t* cr, const PathFn& path, Colour fill, const Look& look = {});
// Fill only, no outline: details inside an outlined shape.
void flat(cairo_t* cr, const PathFn& path, Colour fill, double alpha = 1.0);
// A thick stroke with its own outline: limbs, handles, glyph strokes.
void limb(cairo_t* cr, const std::vector<Pt>& points, double width, Colour fill,
          double outline = outlineWidth, bool smooth = false);
// A plain stroke.
void line(cairo_t* cr, const std::vector<Pt>& points, double width, Colour colour, double alpha = 1.0,
          bool smooth = false);

// How an arrowhead on a stroke is drawn: `lead` past the point, `length` back and `halfWidth` across.
struct ArrowSize {
    double lead = 0.0, length = 0.0, halfWidth = 0.0, outline = outlineWidth;
};
// An outlined arrowhead at `at`, pointing away from `from`; none where the two meet.
void arrowHead(cairo_t* cr, Pt from, Pt at, const ArrowSize& size, Colour fill);

// Open smooth curve through the points, as a path.
void curveThrough(cairo_t* cr, const std::vector<Pt>& points);

// Simple faces for the cast.
void eye(cairo_t* cr, double cx, double cy, double r, double lookX = 0.0, double lookY = 0.0);
void closedEye(cairo_t* cr, double cx, double cy, double r);

enum class Align { Left, Centre, Right };

enum class FontFace { Marker, Sans };

// Outlined text in one of the game's two fonts; (x, y) is the baseline point for the alignment.
void text(cairo_t* cr, FontFace face, double size, const std::string& s, double x, double y, Colour fill,
          Align align = Align::Centre, double outline = 0.0, Colour outlineColour = palette::outline);
// Ink width of the text.
double textWidth(cairo_t* cr, FontFace face, double size, const std::string& s);

// Font files, set once by the tool before drawing text.
void setFontFiles(const std::string& marker, const std::string& sans);

} // namespace content::art
