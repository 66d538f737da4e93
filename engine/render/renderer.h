#pragma once
// Turns world-space quads and triangles into batched device draws: consecutive
// geometry with the same texture becomes one draw call.

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/render_device.h"
#include "engine/render/vertex.h"

namespace eng {

class Texture;

class Renderer {
public:
    explicit Renderer(RenderDevice& device) : _device(device) {}

    // World (design units, y up) to device pixels (y down).
    void setWorldToPixels(float scaleX, float scaleY, float offsetX, float offsetY, float outputHeight);
    // Corners in world space: bottom-left, bottom-right, top-left, top-right; uv in 0..1.
    void drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color);
    // Vertices in world space; a null texture draws flat colour.
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    void flush();

    RenderDevice& getDevice() const { return _device; }
    unsigned getDrawCalls() const { return _drawCalls; }
    void resetStats() { _drawCalls = 0; }

private:
    Vertex toPixels(const Vertex& world) const;
    void switchTexture(Texture* texture);

    RenderDevice& _device;
    float _scaleX = 1.0f, _scaleY = 1.0f, _offsetX = 0.0f, _offsetY = 0.0f, _outputHeight = 0.0f;
    Texture* _batchTexture = nullptr;
    bool _batchOpen = false;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    unsigned _drawCalls = 0;
};

} // namespace eng
