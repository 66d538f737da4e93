/*
 * Keeps the screen, textures and render targets as one kind of picture, a block of packed pixels
 * with a width and height. The map owns the textures and targets, and a picture's address serves
 * as its handle, so a handle is looked up before it is used. Clearing, drawing, size queries and
 * reading back go through the current target, which is the screen until another is set; presenting
 * hands over the screen whatever the target is.
 */
#include "engine/render/software_render_device.h"

#include <bit>

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

SoftwareRenderDevice::SoftwareRenderDevice(int width, int height, Present present)
    : _present(std::move(present)) {
    resizeScreen(width, height);
}

void SoftwareRenderDevice::resizeScreen(int width, int height) {
    _screen.width = std::max(width, 0);
    _screen.height = std::max(height, 0);
    // The current target is a pointer to the picture, not to its pixels, so it survives this
    // reallocation. A view taken earlier does not.
    _screen.pixels.assign(static_cast<std::size_t>(_screen.width) * static_cast<std::size_t>(_screen.height),
                          packPixel({0, 0, 0, 255}));
}

std::unique_ptr<SoftwareRenderDevice::Picture> SoftwareRenderDevice::makePicture(int width, int height) {
    auto picture = std::make_unique<Picture>();
    picture->width = width;
    picture->height = height;
    // The allocator leaves these pixels uninitialised, so a caller has to write them all before
    // they are read. The size is multiplied as size_t, since the product of two ints could
    // overflow.
    picture->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return picture;
}

SoftwareRenderDevice::Picture* SoftwareRenderDevice::find(TextureHandle handle) const {
    const auto it = _pictures.find(handle);
    return it == _pictures.end() ? nullptr : it->second.get();
}

RenderDevice::TextureHandle SoftwareRenderDevice::createTexture(const Image& image) {
    if (image.empty()) return nullptr;
    std::unique_ptr<Picture> picture = makePicture(image.width, image.height);
    const std::uint8_t* rgba = image.rgba.data();
    for (std::uint32_t& pixel : picture->pixels) {
        pixel = packPixel({rgba[0], rgba[1], rgba[2], rgba[3]});
        rgba += 4;
    }
    // Taken before the move empties the pointer. The picture stays at this address when the map
    // rehashes, because the map holds only a pointer to it.
    Picture* handle = picture.get();
    _pictures.emplace(handle, std::move(picture));
    return handle;
}

RenderDevice::TextureHandle SoftwareRenderDevice::beginTextureWrite(int width, int height, PixelWindow& window) {
    // A packed pixel (A, R, G, B from the top byte down) lies in memory as B, G, R, A.
    static_assert(std::endian::native == std::endian::little, "the packed pixels' byte order assumes little-endian");
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<Picture> picture = makePicture(width, height);
    window.pixels = reinterpret_cast<std::uint8_t*>(picture->pixels.data());
    // The pitch is in bytes, unlike the stride of a view, which is in pixels: a picture 100 wide
    // has a pitch of 400.
    window.pitch = width * 4;
    window.order = PixelOrder::BGRA;
    Picture* handle = picture.get();
    _pictures.emplace(handle, std::move(picture));
    return handle;
}

void SoftwareRenderDevice::destroyTexture(TextureHandle texture) {
    const auto it = _pictures.find(texture);
    if (it == _pictures.end()) return; // not ours, or freed already
    // The target must not outlive its picture, so drawing falls back to the screen before the
    // erase frees it.
    if (_target == it->second.get()) _target = &_screen;
    _pictures.erase(it);
}

RenderDevice::TextureHandle SoftwareRenderDevice::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RENDER: cannot create a %dx%d render target", width, height);
        return nullptr;
    }
    std::unique_ptr<Picture> picture = makePicture(width, height);
    std::fill(picture->pixels.begin(), picture->pixels.end(), 0u); // transparent black
    Picture* handle = picture.get();
    _pictures.emplace(handle, std::move(picture));
    return handle;
}

void SoftwareRenderDevice::setRenderTarget(TextureHandle target) {
    Picture* picture = find(target);
    // Null or an unknown handle selects the screen, as neither is a key of the map.
    _target = picture ? picture : &_screen;
}

Size SoftwareRenderDevice::outputSize() const {
    return {static_cast<float>(_target->width), static_cast<float>(_target->height)};
}

void SoftwareRenderDevice::clear(Color4B color) {
    fillPixels(_target->view(), color);
}

void SoftwareRenderDevice::drawGeometry(TextureHandle texture, const Vertex* vertices, int vertexCount,
                                        const int* indices, int indexCount) {
    Picture* picture = texture ? find(texture) : nullptr;
    // An unknown handle draws nothing. Passed on as a null texture, it would paint the bare vertex
    // colours instead.
    if (texture && !picture) return;
    PixelBuffer source;
    if (picture) source = picture->view();
    rasterizeTriangles(_target->view(), picture ? &source : nullptr, vertices, vertexCount, indices,
                       indexCount);
}

Image SoftwareRenderDevice::readPixels() {
    Image image;
    image.width = _target->width;
    image.height = _target->height;
    if (image.empty()) return {};
    image.rgba.resize(_target->pixels.size() * 4);
    std::uint8_t* out = image.rgba.data();
    for (const std::uint32_t pixel : _target->pixels) {
        const Color4B c = unpackPixel(pixel);
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
        out += 4;
    }
    return image;
}

void SoftwareRenderDevice::present() {
    if (_present) _present(_screen.view());
}

} // namespace eng
