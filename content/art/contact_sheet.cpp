/*
 * Packs baked rasters into rows on one page and writes it as a PNG. A first pass only assigns
 * slots, because the page height must be known before the surface can be created; a second pass
 * draws each raster and its caption at the slot recorded for it.
 */
#include "content/art/contact_sheet.h"

#include "content/art/png_file.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

constexpr int pageWidth = 1600;

// The clip cuts off squares that overrun the right and lower edges; the restore lifts it again for
// the caption.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.86);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.74, 0.74, 0.76);
    for (double yy = y; yy < y + h; yy += 8) {
        // Odd rows start 8 pixels further right, so steps of 16 give alternating squares.
        for (double xx = x + (static_cast<int>((yy - y) / 8) % 2) * 8; xx < x + w; xx += 16) {
            cairo_rectangle(cr, xx, yy, 8, 8);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Lays pictures out in rows; each is shown at 1:1 unless wider or taller than `cell`.
bool page(const std::string& path, const std::vector<const Raster*>& items, double cell) {
    struct Slot {
        const Raster* r;
        double x, y, scale;
    };
    std::vector<Slot> slots;
    double x = 8, y = 8, row = 0;
    for (const Raster* r : items) {
        // Shrinks but does not enlarge: with a cell of 128, a 256 by 64 raster gets 0.5 and a 40
        // by 40 one stays at 1.
        const double scale = std::min(1.0, cell / std::max(r->width(), r->height()));
        // The minimum width of 70 leaves room for the name under narrow pictures, and the extra 14
        // holds its line.
        const double w = std::max(r->width() * scale, 70.0), h = r->height() * scale + 14;
        if (x + w + 8 > pageWidth) {
            x = 8;
            y += row + 8;
            row = 0;
        }
        slots.push_back({r, x, y, scale});
        x += w + 8;
        row = std::max(row, h);
    }
    // y is still the top of the last row, so that row's height is added here. With no items the
    // page is 16 pixels high.
    const int height = static_cast<int>(y + row + 8);
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageWidth, height));
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    for (const Slot& slot : slots) {
        const double w = slot.r->width() * slot.scale, h = slot.r->height() * slot.scale;
        checkerboard(cr, slot.x, slot.y, w, h);
        // The scale must be undone before the caption, or names under shrunken pictures would
        // shrink too.
        cairo_save(cr);
        cairo_translate(cr, slot.x, slot.y);
        cairo_scale(cr, slot.scale, slot.scale);
        cairo_set_source_surface(cr, slot.r->image.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
        cairo_move_to(cr, slot.x, slot.y + h + 10);
        cairo_show_text(cr, slot.r->art->name.c_str());
    }
    cairo_destroy(cr);
    return writePng(path, s.get(), 1);
}

} // namespace

bool writeContactSheets(const std::string& folder, const std::string& label,
                        const std::vector<Raster>& rasters) {
    std::vector<const Raster*> all;
    for (const Raster& r : rasters)
        all.push_back(&r);
    return page(folder + "/contact_sheet_" + label + ".png", all, 128);
}

} // namespace content::art
