// Turning artworks into pixels: trimmed rectangles shared within groups, then one image each.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "content/art/artwork.h"

namespace content::art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Raster {
    const Artwork* art = nullptr;
    Surface image;
    int width() const { return cairo_image_surface_get_width(image.get()); }
    int height() const { return cairo_image_surface_get_height(image.get()); }
};

std::vector<Raster> rasterise(const Catalogue& catalogue, const Target& target);

} // namespace content::art
