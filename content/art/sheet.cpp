/*
 * Packs rendered frames into one texture and writes it as a PNG beside a property list giving each
 * frame's rectangle, or writes a single raster as a PNG of its own. Packing settles the sheet's
 * size and the positions first; the frames are then painted there and the same positions go into
 * the list. Rasters are borrowed by pointer throughout and must outlive the call.
 */
#include "content/art/sheet.h"

#include "content/art/png_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace content::art {
namespace {

// Half of this goes on each side of a frame, giving one clear pixel at the sheet's edge and two
// between neighbours.
constexpr int padding = 2;
constexpr int maxWidth = 4096;
// zlib's effort: a little above its fastest, most of the size of its best.
constexpr int resourceCompression = 3;

// x and y are the corner of the frame itself, with the padding already skipped.
struct Placed {
    const Raster* raster;
    int x, y;
};

// Shelves of frames sorted by height; the width is picked near the square root of the area.
std::vector<Placed> pack(std::vector<const Raster*> frames, int& width, int& height) {
    // Tall frames first keeps shelves evenly filled; equal heights fall back to the name, so the
    // layout does not depend on the caller's order. The vector is a copy, so that order is left
    // alone.
    std::sort(frames.begin(), frames.end(), [](const Raster* a, const Raster* b) {
        return a->height() != b->height() ? a->height() > b->height() : a->art->name < b->art->name;
    });
    double area = 0;
    int widest = 0;
    for (const Raster* f : frames) {
        area += (f->width() + padding) * (f->height() + padding);
        widest = std::max(widest, f->width() + padding);
    }
    // Ten frames of 98 by 98 count as 100 by 100 each: the root of 110000 rounds up to 332, three
    // fit on a shelf, and four shelves make the height 400.
    width = std::clamp(static_cast<int>(std::ceil(std::sqrt(area * 1.1))), std::max(64, widest), maxWidth);
    std::vector<Placed> placed;
    int x = 0, y = 0, shelf = 0;
    for (const Raster* f : frames) {
        // The width is at least that of the widest padded frame, so a wrap always leaves room for
        // the frame that caused it.
        if (x + f->width() + padding > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        placed.push_back({f, x + padding / 2, y + padding / 2});
        x += f->width() + padding;
        shelf = std::max(shelf, f->height() + padding);
    }
    height = y + shelf;
    return placed;
}

} // namespace

bool writeSheet(const std::string& folder, const std::string& name,
                const std::vector<const Raster*>& frames) {
    int width = 0, height = 0;
    std::vector<Placed> placed = pack(frames, width, height);
    // With no frames the width is 64 and the height 0; one empty row is kept so that there is
    // still an image to write.
    Surface texture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, std::max(1, height)));
    cairo_t* cr = cairo_create(texture.get());
    for (const Placed& p : placed) {
        // Outside its own bounds the source is transparent, so painting the whole surface leaves
        // the other frames as they were.
        cairo_set_source_surface(cr, p.raster->image.get(), p.x, p.y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    // The texture goes first: if it fails, no property list is started.
    if (!writePng(folder + "/" + name + ".png", texture.get(), resourceCompression)) return false;

    // Listing by name keeps the order of entries independent of where packing put them.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.raster->art->name < b.raster->art->name; });
    std::ofstream plist(folder + "/" + name + ".plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    plist << "  <key>texture</key><string>" << name << ".png</string>\n  <key>frames</key><dict>\n";
    for (const Placed& p : placed) {
        plist << "    <key>" << p.raster->art->name << "</key>\n    <dict><key>x</key><integer>" << p.x
              << "</integer><key>y</key><integer>" << p.y << "</integer><key>w</key><integer>"
              << p.raster->width() << "</integer><key>h</key><integer>" << p.raster->height()
              << "</integer></dict>\n";
    }
    plist << "  </dict>\n</dict></plist>\n";
    // A failed open or write leaves the stream in its failed state, so one test here stands for a
    // check after each output.
    return static_cast<bool>(plist);
}

bool writeImage(const std::string& folder, const Raster& raster) {
    return writePng(folder + "/" + raster.art->name, raster.image.get(), resourceCompression);
}

} // namespace content::art
