#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

// Texel rows and columns are indexed with ints.
constexpr int kLargestTexture = 32766;

// Source-over with straight alpha: colour = s·a + d·(1 − a), alpha = a + d·(1 − a).
// Red with blue, and green with alpha, share one multiply each.
inline std::uint32_t blend(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const std::uint32_t ia = 255 - a;
    const std::uint32_t s = src | 0xff000000u; // so that the alpha lane gives a·255
    std::uint32_t rb = (s & 0xff00ffu) * a + (dst & 0xff00ffu) * ia;
    std::uint32_t ag = ((s >> 8) & 0xff00ffu) * a + ((dst >> 8) & 0xff00ffu) * ia;
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    ag = (ag + 0x800080u + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

inline std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t p = x * y + 128;
    return (p + (p >> 8)) >> 8;
}

inline std::uint32_t modulate(std::uint32_t texel, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                              std::uint32_t a) {
    return mul255(texel >> 24, a) << 24 | mul255((texel >> 16) & 0xffu, r) << 16 |
           mul255((texel >> 8) & 0xffu, g) << 8 | mul255(texel & 0xffu, b);
}

// The first pixel whose centre lies at or beyond `edge`, kept within 0..limit. Clamped
// first, so that truncation rounds up with one test (the library's ceil is a call).
inline int firstCentre(float edge, int limit) {
    const float at = std::clamp(edge - 0.5f, 0.0f, static_cast<float>(limit));
    const int whole = static_cast<int>(at);
    return whole + (static_cast<float>(whole) < at);
}

// An attribute over the triangle's plane, relative to its top vertex.
struct Plane {
    float at0 = 0, dx = 0, dy = 0;
    float at(float x, float y) const { return at0 + x * dx + y * dy; }
};

struct Triangle {
    const Vertex *v0, *v1, *v2; // top to bottom
    float det;

    Plane plane(float a0, float a1, float a2) const {
        const float x1 = v1->x - v0->x, y1 = v1->y - v0->y, x2 = v2->x - v0->x, y2 = v2->y - v0->y;
        return {a0, ((a1 - a0) * y2 - (a2 - a0) * y1) / det, ((a2 - a0) * x1 - (a1 - a0) * x2) / det};
    }
};

// Calls span(row, x0, x1, x, y) for every row the triangle covers, with x and y the first
// covered pixel centre relative to the top vertex. A shared edge is computed from its upper
// end in both of its triangles, so the two meet without a gap or an overlap.
template <class Span> void forEachSpan(const PixelBuffer& target, const Triangle& t, Span&& span) {
    const Vertex &v0 = *t.v0, &v1 = *t.v1, &v2 = *t.v2;
    const float k02 = (v2.x - v0.x) / (v2.y - v0.y);
    const float k01 = v1.y > v0.y ? (v1.x - v0.x) / (v1.y - v0.y) : 0.0f;
    const float k12 = v2.y > v1.y ? (v2.x - v1.x) / (v2.y - v1.y) : 0.0f;
    const int yEnd = firstCentre(v2.y, target.height);
    for (int y = firstCentre(v0.y, target.height); y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xa = v0.x + (yc - v0.y) * k02;
        const float xb = yc < v1.y ? v0.x + (yc - v0.y) * k01 : v1.x + (yc - v1.y) * k12;
        const int x0 = firstCentre(std::min(xa, xb), target.width);
        const int x1 = firstCentre(std::max(xa, xb), target.width);
        if (x0 >= x1) continue;
        span(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride, x0, x1,
             static_cast<float>(x0) + 0.5f - v0.x, yc - v0.y);
    }
}

// Texel coordinates in 16.16 fixed point, wide enough that no walk along a span overflows.
using Fixed = std::int64_t;
inline Fixed toFixed(float value) {
    const float scaled = std::clamp(value, -1e9f, 1e9f) * 65536.0f;
    return static_cast<Fixed>(scaled + (scaled < 0 ? -0.5f : 0.5f));
}

void drawTextured(const PixelBuffer& target, const PixelBuffer& texture, const Triangle& t) {
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    const Plane s = t.plane(t.v0->u * w, t.v1->u * w, t.v2->u * w);
    const Plane tv = t.plane(t.v0->v * h, t.v1->v * h, t.v2->v * h);
    const Color4B c = t.v0->color;
    const bool uniform = c == t.v1->color && c == t.v2->color;
    const bool plain = uniform && c == Color4B{255, 255, 255, 255};
    Plane colour[4];
    if (!uniform) {
        const Vertex *a = t.v0, *b = t.v1, *d = t.v2;
        colour[0] = t.plane(a->color.r, b->color.r, d->color.r);
        colour[1] = t.plane(a->color.g, b->color.g, d->color.g);
        colour[2] = t.plane(a->color.b, b->color.b, d->color.b);
        colour[3] = t.plane(a->color.a, b->color.a, d->color.a);
    }
    const Fixed maxX = texture.width - 1, maxY = texture.height - 1;
    const std::uint32_t* texels = texture.pixels;
    const std::ptrdiff_t stride = texture.stride;
    const Fixed du = toFixed(s.dx), dv = toFixed(tv.dx);
    forEachSpan(target, t, [&](std::uint32_t* row, int x0, int x1, float x, float y) {
        Fixed u = toFixed(s.at(x, y)), v = toFixed(tv.at(x, y));
        // Positions move in a straight line along the span: with both ends on the texture,
        // every texel read between them is too and needs no clamping.
        const Fixed lastU = u + du * (x1 - x0 - 1), lastV = v + dv * (x1 - x0 - 1);
        const bool inside = std::min(u, lastU) >= 0 && std::max(u, lastU) < Fixed{texture.width} << 16 &&
                            std::min(v, lastV) >= 0 && std::max(v, lastV) < Fixed{texture.height} << 16;
        if (plain && inside && dv == 0 && du == 65536) {
            // A row of the picture at its own size, as unturned sprites are mostly drawn.
            const std::uint32_t* from = texels + (v >> 16) * stride + (u >> 16) - x0;
            for (int i = x0; i < x1; ++i)
                row[i] = blend(from[i], row[i]);
            return;
        }
        if (plain && inside) {
            for (int i = x0; i < x1; ++i, u += du, v += dv)
                row[i] = blend(texels[(v >> 16) * stride + (u >> 16)], row[i]);
            return;
        }
        const auto texel = [&] {
            const Fixed ix = std::clamp(u >> 16, Fixed{0}, maxX), iy = std::clamp(v >> 16, Fixed{0}, maxY);
            u += du;
            v += dv;
            return texels[iy * stride + ix];
        };
        if (plain) {
            for (int i = x0; i < x1; ++i)
                row[i] = blend(texel(), row[i]);
        } else if (uniform) {
            for (int i = x0; i < x1; ++i)
                row[i] = blend(modulate(texel(), c.r, c.g, c.b, c.a), row[i]);
        } else {
            for (int i = x0; i < x1; ++i) {
                const float px = x + static_cast<float>(i - x0);
                const auto channel = [&](int k) {
                    return static_cast<std::uint32_t>(std::clamp(colour[k].at(px, y), 0.0f, 255.0f) + 0.5f);
                };
                row[i] = blend(modulate(texel(), channel(0), channel(1), channel(2), channel(3)), row[i]);
            }
        }
    });
}

void drawFlat(const PixelBuffer& target, const Triangle& t) {
    const Color4B c = t.v0->color;
    if (c == t.v1->color && c == t.v2->color) {
        const std::uint32_t pixel = packPixel(c);
        forEachSpan(target, t, [&](std::uint32_t* row, int x0, int x1, float, float) {
            if (c.a == 255) {
                std::fill(row + x0, row + x1, pixel);
            } else {
                for (int i = x0; i < x1; ++i)
                    row[i] = blend(pixel, row[i]);
            }
        });
        return;
    }
    const Plane r = t.plane(t.v0->color.r, t.v1->color.r, t.v2->color.r);
    const Plane g = t.plane(t.v0->color.g, t.v1->color.g, t.v2->color.g);
    const Plane b = t.plane(t.v0->color.b, t.v1->color.b, t.v2->color.b);
    const Plane a = t.plane(t.v0->color.a, t.v1->color.a, t.v2->color.a);
    forEachSpan(target, t, [&](std::uint32_t* row, int x0, int x1, float x, float y) {
        for (int i = x0; i < x1; ++i) {
            const float px = x + static_cast<float>(i - x0);
            const auto channel = [&](const Plane& p) {
                return static_cast<std::uint8_t>(std::clamp(p.at(px, y), 0.0f, 255.0f) + 0.5f);
            };
            row[i] = blend(packPixel({channel(r), channel(g), channel(b), channel(a)}), row[i]);
        }
    });
}

} // namespace

void fillPixels(const PixelBuffer& target, Color4B color) {
    const std::uint32_t pixel = packPixel(color);
    for (int y = 0; y < target.height; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
        std::fill(row, row + target.width, pixel);
    }
}

void rasterizeTriangles(const PixelBuffer& target, const PixelBuffer* texture, const Vertex* vertices,
                        int vertexCount, const int* indices, int indexCount) {
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    if (texture && (!texture->pixels || texture->width <= 0 || texture->height <= 0 ||
                    texture->width > kLargestTexture || texture->height > kLargestTexture))
        return;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex* p[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const int index = indices[i + k];
            valid = valid && index >= 0 && index < vertexCount;
            if (!valid) break;
            p[k] = &vertices[index];
            valid = std::isfinite(p[k]->x) && std::isfinite(p[k]->y) && std::isfinite(p[k]->u) &&
                    std::isfinite(p[k]->v);
        }
        if (!valid) continue;
        if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
        if (p[2]->y < p[1]->y) std::swap(p[1], p[2]);
        if (p[1]->y < p[0]->y) std::swap(p[0], p[1]);
        const Triangle t{p[0], p[1], p[2],
                         (p[1]->x - p[0]->x) * (p[2]->y - p[0]->y) -
                             (p[2]->x - p[0]->x) * (p[1]->y - p[0]->y)};
        if (t.det == 0.0f || !std::isfinite(t.det)) continue;
        if (texture) {
            drawTextured(target, *texture, t);
        } else {
            drawFlat(target, t);
        }
    }
}

} // namespace eng
