#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Four pixels at a time where they are all opaque or all clear, as most of a sprite is.
void blendRow(std::uint32_t* to, const std::uint32_t* from, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t all = from[i] & from[i + 1] & from[i + 2] & from[i + 3];
        const std::uint32_t any = from[i] | from[i + 1] | from[i + 2] | from[i + 3];
        if (all >> 24 == 255) {
            std::memcpy(to + i, from + i, 4 * sizeof(std::uint32_t));
        } else if (any >> 24 != 0) {
            for (int k = i; k < i + 4; ++k)
                to[k] = blend(from[k], to[k]);
        }
    }
    for (; i < count; ++i)
        to[i] = blend(from[i], to[i]);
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
    // With a fourth corner, the parallelogram of the triangle and its mirror image, in
    // order around its outline; the triangle's planes hold over all of it.
    const Vertex* outline[4] = {};

    Plane plane(float a0, float a1, float a2) const {
        const float x1 = v1->x - v0->x, y1 = v1->y - v0->y, x2 = v2->x - v0->x, y2 = v2->y - v0->y;
        return {a0, ((a1 - a0) * y2 - (a2 - a0) * y1) / det, ((a2 - a0) * x1 - (a1 - a0) * x2) / det};
    }
};

// An edge from its upper end: x at a row's centre is computed the same way in every
// shape that shares the edge, so shapes meet without a gap or an overlap.
struct Edge {
    float x, top, bottom, slope;
    Edge(const Vertex& a, const Vertex& b) {
        const Vertex &upper = a.y < b.y ? a : b, &lower = a.y < b.y ? b : a;
        x = upper.x;
        top = upper.y;
        bottom = lower.y;
        slope = bottom > top ? (lower.x - upper.x) / (bottom - top) : 0.0f;
    }
    float at(float yc) const { return x + (yc - top) * slope; }
};

template <class Span> void forEachQuadSpan(const PixelBuffer& target, const Triangle& t, Span&& span) {
    const Edge edges[4] = {{*t.outline[0], *t.outline[1]},
                           {*t.outline[1], *t.outline[2]},
                           {*t.outline[2], *t.outline[3]},
                           {*t.outline[3], *t.outline[0]}};
    float top = edges[0].top, bottom = edges[0].bottom;
    for (const Edge& e : edges) {
        top = std::min(top, e.top);
        bottom = std::max(bottom, e.bottom);
    }
    const int yEnd = firstCentre(bottom, target.height);
    for (int y = firstCentre(top, target.height); y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = 0, right = 0;
        int crossing = 0;
        for (const Edge& e : edges) {
            if (yc < e.top || yc >= e.bottom) continue;
            const float x = e.at(yc);
            left = crossing ? std::min(left, x) : x;
            right = crossing ? std::max(right, x) : x;
            ++crossing;
        }
        if (crossing < 2) continue;
        const int x0 = firstCentre(left, target.width), x1 = firstCentre(right, target.width);
        if (x0 >= x1) continue;
        span(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride, x0, x1,
             static_cast<float>(x0) + 0.5f - t.v0->x, yc - t.v0->y);
    }
}

// Calls span(row, x0, x1, x, y) for every row the shape covers, with x and y the first
// covered pixel centre relative to the triangle's top vertex.
template <class Span> void forEachSpan(const PixelBuffer& target, const Triangle& t, Span&& span) {
    if (t.outline[0]) {
        forEachQuadSpan(target, t, span);
        return;
    }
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
            blendRow(row + x0, texels + (v >> 16) * stride + (u >> 16), x1 - x0);
            return;
        }
        if (plain && inside) {
            // Every position read lies on the texture, below 2^31, so 32 bits hold the walk
            // exactly; only the unread step past the span's end may wrap.
            auto pu = static_cast<std::uint32_t>(u), pv = static_cast<std::uint32_t>(v);
            const auto stepU = static_cast<std::uint32_t>(du), stepV = static_cast<std::uint32_t>(dv);
            // Copied, so that the stores to the row cannot be taken to change them.
            const std::uint32_t* const from = texels;
            const std::ptrdiff_t pitch = stride;
            std::uint32_t* const to = row;
            const auto fetch = [&] {
                const std::uint32_t texel = from[static_cast<std::ptrdiff_t>(pv >> 16) * pitch + (pu >> 16)];
                pu += stepU;
                pv += stepV;
                return texel;
            };
            int i = x0;
            for (; i + 4 <= x1; i += 4) {
                const std::uint32_t four[4] = {fetch(), fetch(), fetch(), fetch()};
                if ((four[0] & four[1] & four[2] & four[3]) >> 24 == 255) {
                    std::memcpy(to + i, four, sizeof four);
                } else if ((four[0] | four[1] | four[2] | four[3]) >> 24 != 0) {
                    for (int k = 0; k < 4; ++k)
                        to[i + k] = blend(four[k], to[i + k]);
                }
            }
            for (; i < x1; ++i)
                to[i] = blend(fetch(), to[i]);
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
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    // One row filled, then copied: the library's copy is far faster than a loop of stores.
    std::fill(target.pixels, target.pixels + target.width, packPixel(color));
    for (int y = 1; y < target.height; ++y)
        std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride, target.pixels,
                    static_cast<std::size_t>(target.width) * sizeof(std::uint32_t));
}

void rasterizeTriangles(const PixelBuffer& target, const PixelBuffer* texture, const Vertex* vertices,
                        int vertexCount, const int* indices, int indexCount) {
    if (!target.pixels || target.width <= 0 || target.height <= 0) return;
    if (texture && (!texture->pixels || texture->width <= 0 || texture->height <= 0 ||
                    texture->width > kLargestTexture || texture->height > kLargestTexture))
        return;
    const auto valid = [&](int index) {
        if (index < 0 || index >= vertexCount) return false;
        const Vertex& p = vertices[index];
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.u) && std::isfinite(p.v);
    };
    for (int i = 0; i + 2 < indexCount;) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (!valid(a) || !valid(b) || !valid(c)) {
            i += 3;
            continue;
        }
        const Vertex* p[3] = {&vertices[a], &vertices[b], &vertices[c]};
        // The renderer's quads, (a, b, c) then (c, b, d), drawn in one pass when they form a
        // parallelogram of one colour whose picture is not bent along the diagonal.
        const Vertex* fourth = nullptr;
        if (i + 5 < indexCount && indices[i + 3] == c && indices[i + 4] == b && valid(indices[i + 5])) {
            const Vertex &va = *p[0], &vb = *p[1], &vc = *p[2], &vd = vertices[indices[i + 5]];
            const auto same = [](float x, float y, float tolerance) { return std::fabs(x - y) <= tolerance; };
            if (same(vd.x, vb.x + vc.x - va.x, 1e-3f) && same(vd.y, vb.y + vc.y - va.y, 1e-3f) &&
                same(vd.u, vb.u + vc.u - va.u, 1e-6f) && same(vd.v, vb.v + vc.v - va.v, 1e-6f) &&
                va.color == vb.color && va.color == vc.color && va.color == vd.color)
                fourth = &vd;
        }
        i += fourth ? 6 : 3;
        Triangle t{p[0], p[1], p[2], 0.0f};
        if (fourth) {
            t.outline[0] = p[0];
            t.outline[1] = p[1];
            t.outline[2] = fourth;
            t.outline[3] = p[2];
        }
        if (t.v1->y < t.v0->y) std::swap(t.v0, t.v1);
        if (t.v2->y < t.v1->y) std::swap(t.v1, t.v2);
        if (t.v1->y < t.v0->y) std::swap(t.v0, t.v1);
        t.det = (t.v1->x - t.v0->x) * (t.v2->y - t.v0->y) - (t.v2->x - t.v0->x) * (t.v1->y - t.v0->y);
        if (t.det == 0.0f || !std::isfinite(t.det)) continue;
        if (texture) {
            drawTextured(target, *texture, t);
        } else {
            drawFlat(target, t);
        }
    }
}

} // namespace eng
