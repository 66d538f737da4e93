/*
 * Collects geometry, already converted to pixels, in one vertex and one index list until the
 * texture changes or flush is called, then hands both to the device. Whoever draws must flush at
 * the end, or the last batch never appears.
 */
#include "engine/render/renderer.h"

#include "engine/render/texture.h"

namespace eng {

void Renderer::setWorldToPixels(float scaleX, float scaleY, float offsetX, float offsetY,
                                float outputHeight) {
    flush();
    _scaleX = scaleX;
    _scaleY = scaleY;
    _offsetX = offsetX;
    _offsetY = offsetY;
    _outputHeight = outputHeight;
}

Vertex Renderer::toPixels(const Vertex& world) const {
    Vertex pixel = world;
    pixel.x = world.x * _scaleX + _offsetX;
    // Flips y: with height 600, scale 2 and offset 10, world y 100 lands on 600 - 210 = 390.
    pixel.y = _outputHeight - (world.y * _scaleY + _offsetY);
    return pixel;
}

void Renderer::switchTexture(Texture* texture) {
    // Null is a valid batch texture, so the flag is what tells a flat-colour batch from no batch.
    if (_batchOpen && _batchTexture == texture) return;
    flush();
    _batchTexture = texture;
    _batchOpen = true;
}

void Renderer::drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color) {
    switchTexture(texture);
    // Indices count from the start of the batch: a second quad has base 4 and adds 4, 5, 6, 6, 5,
    // 7.
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back(toPixels(Vertex{corners[i].x, corners[i].y, color, uvs[i].x, uvs[i].y}));
    }
    // Two triangles sharing the diagonal from bottom-right to top-left.
    for (int i : {0, 1, 2, 2, 1, 3})
        _indices.push_back(base + i);
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    // Leaves before switchTexture, so an empty call does not split the current batch.
    if (vertexCount <= 0 || indexCount <= 0) return;
    switchTexture(texture);
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < vertexCount; ++i)
        _vertices.push_back(toPixels(vertices[i]));
    for (int i = 0; i < indexCount; ++i)
        _indices.push_back(base + indices[i]);
}

void Renderer::flush() {
    if (!_vertices.empty()) {
        // The handle is asked for only now, so a texture must outlive the batch that uses it.
        _device.drawGeometry(_batchTexture ? _batchTexture->getHandle() : nullptr, _vertices.data(),
                             static_cast<int>(_vertices.size()), _indices.data(),
                             static_cast<int>(_indices.size()));
        ++_drawCalls;
        _vertices.clear();
        _indices.clear();
    }
    _batchTexture = nullptr;
    _batchOpen = false;
}

} // namespace eng
