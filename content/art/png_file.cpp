/*
 * Encodes a cairo image surface as an 8-bit PNG through libpng. The surface is flushed, the header
 * is written, and then each row is converted from cairo's 32-bit pixels into tightly packed RGB or
 * RGBA bytes and handed over. A false result means the file could not be opened, libpng reported
 * an error, or closing failed.
 */
#include "content/art/png_file.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace content::art {

bool writePng(const std::string& path, cairo_surface_t* surface, int compression) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error handlers given above, libpng reports a failure by jumping back to this point,
    // so an error in a later png_ call also ends in this branch.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, compression);
    // One cheap filter: adaptive filtering costs more time than it saves bytes on flat art.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, compression <= 1 ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    const int channels = alpha ? 4 : 3;
    // One buffer serves every row. It has no padding, unlike the source rows, which are stepped by
    // cairo's stride.
    std::vector<unsigned char> row(static_cast<std::size_t>(width * channels));
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            // Cairo stores a pixel as a native-endian 32-bit word, so shifting the word gives the
            // same channels on either byte order. RGB24 also takes four bytes per pixel, with the
            // top one unused.
            std::memcpy(&pixel, src + 4 * x, 4);
            unsigned a = pixel >> 24;
            unsigned r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            unsigned char* dst = row.data() + static_cast<std::ptrdiff_t>(x) * channels;
            if (alpha) {
                // Cairo keeps colours premultiplied by alpha.
                if (a > 0 && a < 255) {
                    // Adding a / 2 rounds to nearest: alpha 128 with a stored 64 gives (16320 +
                    // 64) / 128 = 128. Alpha 0 stays out because it would divide by zero, and at
                    // 255 nothing changes.
                    r = (r * 255 + a / 2) / a;
                    g = (g * 255 + a / 2) / a;
                    b = (b * 255 + a / 2) / a;
                }
                dst[3] = static_cast<unsigned char>(a);
            }
            dst[0] = static_cast<unsigned char>(r);
            dst[1] = static_cast<unsigned char>(g);
            dst[2] = static_cast<unsigned char>(b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a late write error such as a full disk shows up
    // here.
    return std::fclose(file) == 0;
}

} // namespace content::art
