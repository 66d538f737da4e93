/*
 * Ties a device's texture handle to a reference-counted object. Both ways of creating one ask the
 * current view's device for a handle first and build the object only when they get it, so failure
 * returns null with nothing to free. The device is remembered, and later calls reach it only while
 * it is still the current one.
 */
#include "engine/render/texture.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"

namespace eng {
namespace {
// Null while the director has no view.
RenderDevice* currentDevice() {
    View* view = Director::getInstance()->getView();
    return view ? &view->getBackend().device() : nullptr;
}
} // namespace

Texture* Texture::create(const Image& image) {
    if (image.empty()) return nullptr;
    RenderDevice* device = currentDevice();
    if (!device) {
        log("RENDER: no view to upload a %dx%d texture to", image.width, image.height);
        return nullptr;
    }
    RenderDevice::TextureHandle handle = device->createTexture(image);
    if (!handle) return nullptr;
    auto* texture = new Texture();
    texture->_width = image.width;
    texture->_height = image.height;
    texture->_handle = handle;
    texture->_device = device;
    texture->autorelease();
    return texture;
}

Texture* Texture::createForWriting(int width, int height, RenderDevice::PixelWindow& window) {
    RenderDevice* device = currentDevice();
    RenderDevice::TextureHandle handle = device ? device->beginTextureWrite(width, height, window) : nullptr;
    if (!handle) return nullptr;
    auto* texture = new Texture();
    texture->_width = width;
    texture->_height = height;
    texture->_handle = handle;
    texture->_device = device;
    texture->autorelease();
    return texture;
}

void Texture::endWrite() {
    // The stored device may be gone, so its pointer is compared with the current one before it is
    // followed.
    if (_handle && currentDevice() == _device) _device->endTextureWrite(_handle);
}

Texture::~Texture() {
    // A device that is gone has freed its textures already.
    if (_handle && currentDevice() == _device) _device->destroyTexture(_handle);
}

} // namespace eng
