// Draws the program's icon at one size: a glowing stroke, drawn as a player draws
// a symbol (a dot where it starts), slashing across a dark round badge.
//
//   draw_icon OUTPUT.png SIZE

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double kDesign = 256.0; // the icon is laid out on a 256-unit square

void badge(cairo_t* cr) {
    const double inset = 12.0, radius = 52.0, side = kDesign - 2 * inset;
    cairo_new_sub_path(cr);
    cairo_arc(cr, inset + side - radius, inset + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, inset + side - radius, inset + side - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, inset + radius, inset + side - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, inset + radius, inset + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, inset, 0, inset + side);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.22, 0.12, 0.42);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.08, 0.04, 0.18);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A "V" drawn in one stroke, the first symbol a player learns.
void glyph(cairo_t* cr) {
    const double points[][2] = {{66, 70}, {128, 192}, {190, 70}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Glow, then the bright core.
    const struct {
        double width, r, g, b, a;
    } passes[] = {{34, 1.0, 0.45, 0.1, 0.25}, {22, 1.0, 0.6, 0.15, 0.55}, {10, 1.0, 0.93, 0.7, 1.0}};
    for (const auto& pass : passes) {
        cairo_move_to(cr, points[0][0], points[0][1]);
        for (const auto& point : points) cairo_line_to(cr, point[0], point[1]);
        cairo_set_line_width(cr, pass.width);
        cairo_set_source_rgba(cr, pass.r, pass.g, pass.b, pass.a);
        cairo_stroke(cr);
    }
    cairo_arc(cr, points[0][0], points[0][1], 13, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.35, 0.9, 1.0);
    cairo_fill(cr);
}
} // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: draw_icon OUTPUT.png SIZE\n");
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kDesign, size / kDesign);
    badge(cr);
    glyph(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "draw_icon: cannot write %s: %s\n", argv[1], cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
