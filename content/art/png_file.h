// PNG files from cairo image surfaces, with a chosen compression effort: resources are
// compressed well, review pages quickly.
#pragma once

#include <cairo.h>

#include <string>

namespace content::art {

// ARGB32 surfaces become RGBA (unpremultiplied), RGB24 ones RGB.
bool writePng(const std::string& path, cairo_surface_t* surface, int compression);

} // namespace content::art
