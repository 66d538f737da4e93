/*
 * Builds cairo paths and paints them in a cartoon style of dark outline, shaded fill and small
 * highlight. Functions that return a PathFn draw nothing themselves; the closure adds its outline
 * to the current path when shape() or flat() runs it. Strokes, eyes, arrow heads and text are
 * painted directly. The font data behind fonts() is the one thing kept between calls, so
 * setFontFiles has to run before text() or textWidth() for those fonts to be used.
 */
#include "content/art/pen.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace content::art {
namespace {

// Catmull-Rom through the points as cubic Béziers.
void catmullRom(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
    const std::size_t n = p.size();
    // Fewer than two points add nothing to the path, so a fill or stroke that follows has nothing
    // to paint.
    if (n < 2) return;
    // Signed indices let i - 1 be -1. A closed curve wraps it, for n = 4 as (-1 % 4 + 4) % 4 = 3;
    // an open one clamps it, so its end points count twice.
    auto at = [&](std::ptrdiff_t i) -> const Pt& {
        if (closed)
            return p[static_cast<std::size_t>(
                (i % static_cast<std::ptrdiff_t>(n) + static_cast<std::ptrdiff_t>(n)) %
                static_cast<std::ptrdiff_t>(n))];
        return p[static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1))];
    };
    cairo_move_to(cr, p[0].x, p[0].y);
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t k = 0; k < segments; ++k) {
        const auto i = static_cast<std::ptrdiff_t>(k);
        const Pt& p0 = at(i - 1);
        const Pt& p1 = at(i);
        const Pt& p2 = at(i + 1);
        const Pt& p3 = at(i + 2);
        // The curve leaves p1 in the direction from p0 to p2, so neighbouring segments join
        // smoothly. For p0 (0, 0), p1 (6, 0), p2 (12, 6) and p3 (12, 6) the control points are (8,
        // 1) and (11, 5).
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0, p2.x - (p3.x - p1.x) / 6.0,
                       p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

struct Fonts {
    FT_Library library = nullptr;
    cairo_font_face_t* marker = nullptr;
    cairo_font_face_t* sans = nullptr;
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

cairo_font_face_t* load(const std::string& file) {
    Fonts& f = fonts();
    if (!f.library && FT_Init_FreeType(&f.library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(f.library, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "bake_art: cannot load the font %s\n", file.c_str());
        return nullptr;
    }
    // The face lives as long as the tool; cairo keeps its own reference to the font face.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

// Changes the context's font, so callers put it between save and restore. If no font was loaded it
// asks cairo for its bold sans, and text still comes out.
void selectFont(cairo_t* cr, FontFace face, double size) {
    cairo_font_face_t* f = face == FontFace::Marker ? fonts().marker : fonts().sans;
    if (f) {
        cairo_set_font_face(cr, f);
    } else {
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    cairo_set_font_size(cr, size);
}

} // namespace

PathFn circle(double cx, double cy, double r) {
    return ellipse(cx, cy, r, r);
}

// The unit circle is stretched only while the path is built. Restore brings back the matrix but
// keeps the path, so a later stroke has even width all round. rx and ry must not be 0, as such a
// scale can't be inverted and puts the context in an error state.
PathFn ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

PathFn roundedRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // A corner takes at most half the shorter side: a 40 by 10 box with r 8 gets rr = 5.
        // cairo_arc links each corner to the one before with a straight line, which makes the
        // sides.
        const double rr = std::min(r, std::min(w, h) / 2);
        const double pi = std::numbers::pi;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - rr, y + rr, rr, -pi / 2, 0);
        cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, pi / 2);
        cairo_arc(cr, x + rr, y + h - rr, rr, pi / 2, pi);
        cairo_arc(cr, x + rr, y + rr, rr, pi, 3 * pi / 2);
        cairo_close_path(cr);
    };
}

PathFn polygon(std::vector<Pt> points) {
    return [points = std::move(points)](cairo_t* cr) {
        if (points.empty()) return;
        cairo_move_to(cr, points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cr, points[i].x, points[i].y);
        cairo_close_path(cr);
    };
}

PathFn blob(std::vector<Pt> points) {
    return [points = std::move(points)](cairo_t* cr) { catmullRom(cr, points, true); };
}

// Moves the centre to the origin, turns, and moves back. With y down a positive angle is
// clockwise: (10, 0) turned by 90 about (0, 0) lands on (0, 10).
PathFn turned(PathFn path, double cx, double cy, double degrees) {
    return [path = std::move(path), cx, cy, degrees](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, degrees * std::numbers::pi / 180.0);
        cairo_translate(cr, -cx, -cy);
        path(cr);
        cairo_restore(cr);
    };
}

PathFn moved(PathFn path, double dx, double dy) {
    return [path = std::move(path), dx, dy](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        path(cr);
        cairo_restore(cr);
    };
}

void setColour(cairo_t* cr, Colour c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// path can run three times, because clip, fill and stroke each use up the current path. A PathFn
// must therefore add the same outline at every call.
void shape(cairo_t* cr, const PathFn& path, Colour fill, const Look& look) {
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0;

    cairo_save(cr);
    cairo_clip(cr);
    if (look.shade > 0.0) {
        // The whole clip area gets the darker tone, then the same shape in the plain fill goes
        // over it, shifted up and left. What stays dark is a rim at the lower right; with w 40, h
        // 20 and shadeDepth 0.1 the shift is 3 and 2.
        setColour(cr, darker(fill, look.shade));
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, -look.shadeDepth * 0.75 * w, -look.shadeDepth * h);
        path(cr);
        setColour(cr, fill);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        setColour(cr, fill);
        cairo_paint(cr);
    }
    if (look.highlight && w > 6 && h > 6) {
        cairo_save(cr);
        cairo_translate(cr, x0 + 0.3 * w, y0 + 0.24 * h);
        cairo_rotate(cr, -0.5);
        cairo_scale(cr, 0.16 * w, 0.08 * h);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        setColour(cr, lighter(fill, 0.55), 0.75);
        cairo_fill(cr);
    }
    // Ends the clip before the outline is stroked, or the outer half of that stroke would be cut
    // off.
    cairo_restore(cr);

    if (look.outline > 0.0) {
        cairo_new_path(cr);
        path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, look.outline);
        setColour(cr, palette::outline);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void flat(cairo_t* cr, const PathFn& path, Colour fill, double alpha) {
    cairo_new_path(cr);
    path(cr);
    setColour(cr, fill, alpha);
    cairo_fill(cr);
}

void curveThrough(cairo_t* cr, const std::vector<Pt>& points) {
    catmullRom(cr, points, false);
}

namespace {

void strokePoints(cairo_t* cr, const std::vector<Pt>& points, double width, bool smooth) {
    cairo_new_path(cr);
    if (points.empty()) return;
    if (smooth) {
        catmullRom(cr, points, false);
    } else {
        cairo_move_to(cr, points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

} // namespace

void limb(cairo_t* cr, const std::vector<Pt>& points, double width, Colour fill, double outline,
          bool smooth) {
    // The outline is a wider stroke underneath: width 5 with outline 2.6 gives 10.2. The points
    // are laid out again for the second stroke because cairo_stroke clears the path.
    strokePoints(cr, points, width + 2 * outline, smooth);
    setColour(cr, palette::outline);
    cairo_stroke(cr);
    strokePoints(cr, points, width, smooth);
    setColour(cr, fill);
    cairo_stroke(cr);
}

void line(cairo_t* cr, const std::vector<Pt>& points, double width, Colour colour, double alpha,
          bool smooth) {
    strokePoints(cr, points, width, smooth);
    setColour(cr, colour, alpha);
    cairo_stroke(cr);
}

void arrowHead(cairo_t* cr, Pt from, Pt at, const ArrowSize& size, Colour fill) {
    const double dx = at.x - from.x, dy = at.y - from.y;
    const double d = std::hypot(dx, dy);
    // Two equal points give no direction, and the divisions by d below need it above 0.
    if (d <= 0) return;
    const double ux = dx / d, uy = dy / d;
    // The tip lies lead units past at. From (0, 0) to (10, 0) with lead 2, length 8 and halfWidth
    // 3 it is (12, 0), and the back corners are (4, 3) and (4, -3).
    const Pt tip{at.x + ux * size.lead, at.y + uy * size.lead};
    shape(cr,
          polygon({tip,
                   {tip.x - ux * size.length - uy * size.halfWidth,
                    tip.y - uy * size.length + ux * size.halfWidth},
                   {tip.x - ux * size.length + uy * size.halfWidth,
                    tip.y - uy * size.length - ux * size.halfWidth}}),
          fill, {.outline = size.outline, .shade = 0.0, .highlight = false});
}

void eye(cairo_t* cr, double cx, double cy, double r, double lookX, double lookY) {
    shape(cr, ellipse(cx, cy, r, r * 1.15), palette::white,
          {.outline = 2.2, .shade = 0.0, .highlight = false});
    flat(cr, ellipse(cx + lookX * r * 0.35, cy + lookY * r * 0.35, r * 0.55, r * 0.65), palette::outline);
    flat(cr, circle(cx + lookX * r * 0.35 - r * 0.2, cy + lookY * r * 0.35 - r * 0.25, r * 0.2),
         palette::white);
}

void closedEye(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.6, cx + r * 0.5, cy + r * 0.6, cx + r, cy);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, palette::outline);
    cairo_stroke(cr);
}

void setFontFiles(const std::string& marker, const std::string& sans) {
    fonts().marker = load(marker);
    fonts().sans = load(sans);
}

double textWidth(cairo_t* cr, FontFace face, double size, const std::string& s) {
    cairo_save(cr);
    selectFont(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void text(cairo_t* cr, FontFace face, double size, const std::string& s, double x, double y, Colour fill,
          Align align, double outline, Colour outlineColour) {
    cairo_save(cr);
    selectFont(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double left = x;
    if (align == Align::Centre) left = x - e.x_advance / 2;
    if (align == Align::Right) left = x - e.x_advance;
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    if (outline > 0.0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke is centred on the glyph edge and the fill then covers its inner half, so
        // doubling the width leaves outline units visible outside. stroke_preserve keeps the path
        // for that fill.
        cairo_set_line_width(cr, outline * 2);
        setColour(cr, outlineColour);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace content::art
