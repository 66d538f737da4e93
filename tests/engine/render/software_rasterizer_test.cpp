// The software rasterizer against pictures worked out pixel by pixel: a textured quad,
// turned and scaled, must show the texel each pixel centre maps back to (an unturned
// lookup of the same picture), touch nothing outside its target, and draw a shared edge
// once. The sizes and turns include the tablet title (1212x588, turned 1.5 degrees, half
// off the screen) that SDL's own software renderer garbled and read past.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/software_rasterizer.h"

namespace {
using eng::Color4B;
using eng::PixelBuffer;
using eng::Vertex;

// Runs the rasterizer on buffers in plain memory and compares the result with values the tests
// work out themselves. A picture is placed by turning and scaling its four corners; the check goes
// the other way, from a pixel centre back to the texel it should show. Targets sit inside a border
// filled with this value, so a write that strays outside shows up as a changed guard. Further
// tests cover shared edges, blending and malformed geometry.
constexpr std::uint32_t kGuard = 0x5a5a5a5au;
// Width of the border on each side, in pixels. A stray write is noticed as long as it lands within
// this distance of the target.
constexpr int kBorder = 8;

// A target inside a larger buffer whose border must stay untouched.
struct GuardedTarget {
    // The stride counts pixels and takes in both borders: a 16 pixel wide target has a stride of
    // 32. The inside starts as opaque black, the border as kGuard.
    GuardedTarget(int w, int h) : width(w), height(h), stride(w + 2 * kBorder) {
        memory.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h + 2 * kBorder), kGuard);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                at(x, y) = 0xff000000u;
        }
    }
    // Takes coordinates from -kBorder up to the size plus kBorder - 1. With a stride of 32, at(0,
    // 0) is element 8 * 32 + 8 = 264.
    std::uint32_t& at(int x, int y) {
        return memory[static_cast<std::size_t>(y + kBorder) * stride + static_cast<std::size_t>(x + kBorder)];
    }
    // Points into memory, so the view is good only while this object lives. The full stride
    // carries the rasterizer over the borders from one row to the next.
    PixelBuffer view() { return {&at(0, 0), width, height, stride}; }
    // Returns how many border pixels have changed, so 0 is the good result.
    int untouchedGuards() {
        int changed = 0;
        for (int y = -kBorder; y < height + kBorder; ++y) {
            for (int x = -kBorder; x < width + kBorder; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < width && y < height;
                if (!inside && at(x, y) != kGuard) ++changed;
            }
        }
        return changed;
    }
    int width, height, stride;
    std::vector<std::uint32_t> memory;
};

// Every texel different from its neighbours, opaque, so that a wrong lookup shows.
std::vector<std::uint32_t> pattern(int w, int h) {
    // Red and green hold the low bytes of x and y, blue the higher bits of both: texel (300, 260)
    // is 0xff2c0411. Up to 4096 texels each way no two are alike, which covers the largest picture
    // here, 2000x900.
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            texels[static_cast<std::size_t>(y) * w + x] =
                0xff000000u | static_cast<std::uint32_t>(x & 0xff) << 16 |
                static_cast<std::uint32_t>(y & 0xff) << 8 |
                static_cast<std::uint32_t>((x >> 8) * 16 + (y >> 8));
    }
    return texels;
}

// The centre is in target pixels with y down, so positive degrees turn the picture clockwise.
struct Placement {
    float cx, cy, scale, degrees;
};

// Corners bottom-left, bottom-right, top-left, top-right (y down), as the renderer sends them.
void quad(const Placement& p, int w, int h, Vertex out[4]) {
    // Each corner is turned about the picture's centre and then moved to (cx, cy). For a 64x48
    // picture doubled and turned 90 degrees at (150, 150), the bottom left corner (-64, 48)
    // becomes (-48, -64) and lands on (102, 86).
    const float a = p.degrees * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a);
    const float hw = w * p.scale / 2, hh = h * p.scale / 2;
    const float px[4] = {-hw, hw, -hw, hw}, py[4] = {hh, hh, -hh, -hh};
    const float u[4] = {0, 1, 0, 1}, v[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        out[i] = {
            p.cx + px[i] * c - py[i] * s, p.cy + px[i] * s + py[i] * c, {255, 255, 255, 255}, u[i], v[i]};
}

// Two triangles that share the edge between corners 1 and 2.
const int kQuad[6] = {0, 1, 2, 2, 1, 3};

TEST(SoftwareRasterizer, TurnedAndScaledPicturesShowTheTexelEachPixelMapsBackTo) {
    struct Case {
        const char* name;
        int targetW, targetH, textureW, textureH;
        Placement at;
    };
    const Case cases[] = {
        {"tablet title, turned, half off the top (garbled by SDL)",
         1536,
         2048,
         1212,
         588,
         {768, 100, 1.02f, 1.5f}},
        {"tablet title, turned the other way, on screen", 1536, 2048, 1212, 588, {768, 1000, 1.0f, -1.5f}},
        {"a sprite turned 30 degrees", 200, 200, 64, 64, {100, 100, 1.0f, 30.0f}},
        {"a sprite turned 90 degrees and doubled", 300, 300, 64, 48, {150, 150, 2.0f, 90.0f}},
        {"a wide picture off every edge", 500, 400, 2000, 900, {250, 200, 0.9f, 10.0f}},
        {"an unturned sprite at whole pixels", 100, 100, 40, 30, {50, 50, 1.0f, 0.0f}},
    };
    const int asTriangles[6] = {0, 1, 2, 1, 3, 2}; // drawn one triangle at a time
    for (const Case& c : cases) {
        // The same corners in two index orders, so that both ways of drawing must give the same
        // picture.
        for (const int* order : {kQuad, asTriangles}) {
            SCOPED_TRACE(testing::Message() << c.name << (order == kQuad ? ", as a quad" : ", as triangles"));
            GuardedTarget target(c.targetW, c.targetH);
            std::vector<std::uint32_t> texels = pattern(c.textureW, c.textureH);
            const PixelBuffer texture{texels.data(), c.textureW, c.textureH, c.textureW};
            Vertex v[4];
            quad(c.at, c.textureW, c.textureH, v);
            eng::rasterizeTriangles(target.view(), &texture, v, 4, order, 6);
            EXPECT_EQ(target.untouchedGuards(), 0) << "drawn outside the target";

            // Pixel centres well inside the picture map back to one texel, unturned.
            const float a = c.at.degrees * std::numbers::pi_v<float> / 180.0f;
            int checked = 0, wrong = 0;
            for (int y = 0; y < c.targetH; y += 3) {
                for (int x = 0; x < c.targetW; x += 3) {
                    // Undoes quad(): subtract the centre, turn back, divide by the scale, and
                    // count from the texture's corner. In the 90 degree case pixel (150, 159) has
                    // dx 0.5 and dy 9.5, which gives lx 36.75 and ly 23.75, so texel (36, 23).
                    const float dx = x + 0.5f - c.at.cx, dy = y + 0.5f - c.at.cy;
                    const float lx = (dx * std::cos(a) + dy * std::sin(a)) / c.at.scale + c.textureW / 2.0f;
                    const float ly = (-dx * std::sin(a) + dy * std::cos(a)) / c.at.scale + c.textureH / 2.0f;
                    // Leaves out pixels off the picture and those within a texel of its rim, where
                    // it depends on the edge rule whether the pixel is covered.
                    if (lx < 1 || ly < 1 || lx > c.textureW - 1 || ly > c.textureH - 1) continue;
                    // Near a texel boundary rounding may pick the neighbour: either is right.
                    bool match = false;
                    // A coordinate of 36.98 accepts texel 36 or 37, one of 36.5 accepts 36 alone.
                    for (const float ex : {-0.05f, 0.0f, 0.05f}) {
                        for (const float ey : {-0.05f, 0.0f, 0.05f}) {
                            const int sx = std::clamp(static_cast<int>(lx + ex), 0, c.textureW - 1);
                            const int sy = std::clamp(static_cast<int>(ly + ey), 0, c.textureH - 1);
                            match = match ||
                                    target.at(x, y) == texels[static_cast<std::size_t>(sy) * c.textureW + sx];
                        }
                    }
                    ++checked;
                    if (!match) ++wrong;
                }
            }
            // Without this, a mapping that skipped every pixel would pass with nothing compared.
            EXPECT_GT(checked, 100);
            EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
        }
    }
}

TEST(SoftwareRasterizer, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // Half-transparent white over black: a pixel drawn twice comes out brighter, one missed stays black.
    // The renderer's order draws a quad in one pass; the other order draws two triangles.
    const int asTriangles[6] = {0, 1, 2, 1, 3, 2};
    for (const int* order : {kQuad, asTriangles}) {
        for (const float degrees : {0.0f, 7.0f, 33.0f, 45.0f, 90.0f}) {
            SCOPED_TRACE(testing::Message() << degrees << (order == kQuad ? " as a quad" : " as triangles"));
            GuardedTarget target(120, 120);
            Vertex v[4];
            quad({60.3f, 59.7f, 1.0f, degrees}, 70, 50, v);
            for (Vertex& corner : v)
                corner.color = {255, 255, 255, 128};
            eng::rasterizeTriangles(target.view(), nullptr, v, 4, order, 6);
            const float a = degrees * std::numbers::pi_v<float> / 180.0f;
            int inside = 0, wrong = 0;
            for (int y = 0; y < 120; ++y) {
                for (int x = 0; x < 120; ++x) {
                    const float dx = x + 0.5f - 60.3f, dy = y + 0.5f - 59.7f;
                    const float lx = dx * std::cos(a) + dy * std::sin(a),
                                ly = -dx * std::sin(a) + dy * std::cos(a);
                    // The rectangle's half size is 35 by 25, so this keeps one pixel clear of the
                    // outline. About 68 * 48 = 3264 pixels remain, hence the bound of 3000 below.
                    if (std::fabs(lx) > 34 || std::fabs(ly) > 24) continue;
                    ++inside;
                    // One layer of half white over black gives 0x80; a second would raise it to
                    // about 0xc0.
                    if (target.at(x, y) != 0xff808080u) ++wrong;
                }
            }
            EXPECT_GT(inside, 3000);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(SoftwareRasterizer, BlendsStraightAlphaOverAndModulatesByTheVertexColour) {
    struct Case {
        const char* name;
        std::uint32_t texel;
        Color4B vertex;
        std::uint32_t under, expected;
    };
    // Pixels are written as alpha, red, green, blue from the top byte down. In the tint case red
    // 0xff times 128/255 gives 0x80, while green 0x80 is multiplied by 255/255 and stays. In the
    // last case the colour is weighted by its alpha even though nothing lies beneath, so red 0xff
    // is stored as 0x80.
    const Case cases[] = {
        {"opaque texel replaces", 0xff102030u, {255, 255, 255, 255}, 0xff0000ffu, 0xff102030u},
        {"transparent texel leaves", 0x00ffffffu, {255, 255, 255, 255}, 0xff0000ffu, 0xff0000ffu},
        {"half white over black", 0x80ffffffu, {255, 255, 255, 255}, 0xff000000u, 0xff808080u},
        {"opacity halves the texel", 0xffffffffu, {255, 255, 255, 128}, 0xff000000u, 0xff808080u},
        {"tint multiplies", 0xffff8000u, {128, 255, 255, 255}, 0xff000000u, 0xff808000u},
        {"over transparent keeps the colour, alpha adds",
         0x80ff0000u,
         {255, 255, 255, 255},
         0x00000000u,
         0x80800000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t pixel = c.under;
        std::uint32_t texel = c.texel;
        const PixelBuffer target{&pixel, 1, 1, 1}, texture{&texel, 1, 1, 1};
        // Larger than the target, so that the one pixel's centre at (0.5, 0.5) lies well inside
        // the triangle and no edge rule matters. The texture has a single texel, so every lookup
        // must give that one.
        const Vertex v[3] = {{-1, -1, c.vertex, 0, 0}, {3, -1, c.vertex, 1, 0}, {-1, 3, c.vertex, 0, 1}};
        const int idx[3] = {0, 1, 2};
        eng::rasterizeTriangles(target, &texture, v, 3, idx, 3);
        EXPECT_EQ(pixel, c.expected) << std::hex << pixel;
    }
}

TEST(SoftwareRasterizer, BadGeometryDrawsNothingAndReadsNothingOutside) {
    GuardedTarget target(16, 16);
    std::uint32_t texel = 0xffffffffu;
    const PixelBuffer texture{&texel, 1, 1, 1};
    const float inf = INFINITY, nan = NAN;
    const Vertex v[4] = {
        {0, 0, {}, -50, -50}, {1e9f, 1e9f, {}, 50, 50}, {-1e9f, 16, {}, 0, 1}, {nan, inf, {}, 0, 0}};
    // In turn: huge coordinates with texture positions far outside 0 to 1, a corner that is not a
    // number, an index past the four vertices, and a triangle with no area.
    const int idx[] = {0, 1, 2, 0, 1, 3, 0, 1, 7, 2, 2, 2};
    eng::rasterizeTriangles(target.view(), &texture, v, 4, idx, 12);
    EXPECT_EQ(target.untouchedGuards(), 0);
}

} // namespace
