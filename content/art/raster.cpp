/*
 * Renders each artwork of a catalogue into its own ARGB32 image, in two passes. The first finds a
 * box for every artwork in target pixels and merges the boxes of a group; the second sizes the
 * images from those boxes and draws. The passes cannot be joined, since a group's box is known
 * only after its last member has been measured. Boxes are relative to the anchor, so group members
 * with the same extent settings get equal sizes and a matching anchor position.
 */
#include "content/art/raster.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace content::art {
namespace {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Without this flag the first box added would be stretched to include the origin.
    bool empty = true;
    void add(const Box& b) {
        if (b.empty) return;
        if (empty) {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
};

// Trimmed pictures may reach this far from their anchor, in phone units.
constexpr int reach = 320;

// The inked rectangle in target pixels. Found from the coverage of a phone-scale rendering
// (recording surfaces cannot bound groups), widened by a unit for antialiasing.
Box inkOf(const Artwork& art, const Target& target) {
    // The trial rendering is at phone scale whatever the target, with the anchor in the middle;
    // the result is scaled at the end.
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_A8, 2 * reach, 2 * reach));
    cairo_t* cr = cairo_create(s.get());
    cairo_translate(cr, reach, reach);
    art.draw(cr, target);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    int x0 = 2 * reach, y0 = 2 * reach, x1 = -1, y1 = -1;
    for (int y = 0; y < 2 * reach; ++y) {
        const unsigned char* row = data + y * stride;
        for (int x = 0; x < 2 * reach; ++x) {
            if (row[x] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // Nothing was inked: the returned box is marked empty, so a group ignores it. An artwork
    // outside a group then ends up as a blank 2 by 2 image.
    if (x1 < 0) return {};
    const double s0 = target.scale;
    // x1 is the last inked column, so its far edge is x1 + 1, and the other unit is the widening.
    // Columns 310 to 329 at scale 2 give -22 to 22.
    return {(x0 - reach - 1) * s0, (y0 - reach - 1) * s0, (x1 + 1 - reach + 1) * s0,
            (y1 + 1 - reach + 1) * s0, false};
}

// Whole pixels around the box, with one pixel of air so filtering never reaches a neighbour.
Box pixelBox(Box b, const Extent& extent) {
    if (extent.symmetricX) {
        // The farther side is mirrored, which puts the anchor exactly in the middle.
        const double m = std::max(std::fabs(b.x0), std::fabs(b.x1));
        b.x0 = -m;
        b.x1 = m;
    }
    if (extent.symmetricY) {
        const double m = std::max(std::fabs(b.y0), std::fabs(b.y1));
        b.y0 = -m;
        b.y1 = m;
    }
    const double cx = 0.5 * (b.x0 + b.x1), cy = 0.5 * (b.y0 + b.y1);
    // An even size keeps a symmetric centre on a pixel corner.
    const double w = 2.0 * std::ceil(0.5 * (b.x1 - b.x0) + 1.0);
    // Extents of 43 and 44 both become 46.
    const double h = 2.0 * std::ceil(0.5 * (b.y1 - b.y0) + 1.0);
    const double x0 = extent.symmetricX ? -w / 2 : std::floor(cx - w / 2);
    const double y0 = extent.symmetricY ? -h / 2 : std::floor(cy - h / 2);
    return {x0, y0, x0 + w, y0 + h, false};
}

} // namespace

std::vector<Raster> rasterise(const Catalogue& catalogue, const Target& target) {
    std::vector<Box> boxes(catalogue.size());
    std::map<std::string, Box> groups;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Artwork& art = catalogue[i];
        if (art.extent.trim) {
            boxes[i] = inkOf(art, target);
        } else if (art.extent.screen) {
            boxes[i] = {0, 0, std::round(target.screenWidth * target.scale),
                        std::round(target.screenHeight * target.scale), false};
        } else {
            const double s = target.scale;
            // The size is rounded apart from the origin, so it does not change with the position.
            boxes[i] = {std::floor(art.extent.x * s), std::floor(art.extent.y * s),
                        std::floor(art.extent.x * s) + std::round(art.extent.width * s),
                        std::floor(art.extent.y * s) + std::round(art.extent.height * s), false};
        }
        if (!art.group.empty()) groups[art.group].add(boxes[i]);
    }

    std::vector<Raster> out;
    out.reserve(catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Artwork& art = catalogue[i];
        // Rounding to whole pixels comes after merging, so it is applied to the shared box.
        Box box = art.group.empty() ? boxes[i] : groups[art.group];
        if (art.extent.trim) box = pixelBox(box, art.extent);
        const int w = std::max(1, static_cast<int>(std::lround(box.x1 - box.x0)));
        const int h = std::max(1, static_cast<int>(std::lround(box.y1 - box.y0)));
        Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        cairo_t* cr = cairo_create(image.get());
        // The translation comes before the scaling because the box is already in target pixels; in
        // the other order the offset would be scaled twice.
        cairo_translate(cr, -box.x0, -box.y0);
        cairo_scale(cr, target.scale, target.scale);
        art.draw(cr, target);
        cairo_destroy(cr);
        cairo_surface_flush(image.get());
        // The raster keeps a pointer to the catalogue entry, so the catalogue must stay alive and
        // unchanged while the rasters are used.
        out.push_back({&art, std::move(image)});
    }
    return out;
}

} // namespace content::art
