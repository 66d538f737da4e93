/*
 * Draws a node through a temporary Renderer into a render target made for the call, reads the
 * pixels back and turns them into straight alpha. The order matters: the target is bound and
 * cleared before drawing, the batch is flushed before reading, and the screen is bound again
 * before the target is destroyed. The shorter overload only works out a scale and offset, and
 * saving builds on that one.
 */
#include "engine/render/offscreen.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {
namespace {
// Blending onto a transparent target leaves colours multiplied by their alpha.
void unpremultiply(Image& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        // Alpha 0 has no colour to recover and would divide by zero; at 255 the colour is already
        // right.
        if (a == 0 || a == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The cap holds colours that exceed their alpha.
            image.rgba[i + c] =
                static_cast<std::uint8_t>(std::min(255u, (image.rgba[i + c] * 255u + a / 2) / a));
        }
    }
}
} // namespace

Image renderOffscreen(Node* node, int width, int height, float scale, Vec2 offset) {
    if (!node || width <= 0 || height <= 0) return {};
    View* view = Director::getInstance()->getView();
    if (!view) {
        log("RENDER: no view to draw off-screen with");
        return {};
    }
    RenderDevice& device = view->getBackend().device();
    RenderDevice::TextureHandle target = device.createRenderTarget(width, height);
    if (!target) return {}; // the device has said why
    device.setRenderTarget(target);
    device.clear(Color4B{0, 0, 0, 0});
    Renderer renderer(device);
    renderer.setWorldToPixels(scale, scale, offset.x, offset.y, static_cast<float>(height));
    Node* parent = node->getParent();
    // The parent is not drawn, but its transform and opacity are passed down so the node looks as
    // it does in the scene.
    node->visit(renderer, parent ? parent->getNodeToWorldTransform() : AffineTransform::identity(),
                parent ? parent->getDisplayedOpacity() : 255);
    // The last batch is still in the renderer's memory and would be absent from the pixels read
    // next.
    renderer.flush();
    Image image = device.readPixels();
    device.setRenderTarget(nullptr);
    device.destroyTexture(target);
    unpremultiply(image);
    return image;
}

Image renderOffscreen(Node* node, int width, int height) {
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    if (visible.width <= 0 || visible.height <= 0) return {};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The smaller ratio keeps the whole visible area inside: 400x300 into 800x800 gives scale 2,
    // and with the origin at 0 the offset is (0, 100).
    const float scale = std::min(w / visible.width, h / visible.height);
    const Vec2 offset((w - visible.width * scale) * 0.5f - origin.x * scale,
                      (h - visible.height * scale) * 0.5f - origin.y * scale);
    return renderOffscreen(node, width, height, scale, offset);
}

bool saveOffscreenPng(Node* node, int width, int height, const std::string& path) {
    const Image image = renderOffscreen(node, width, height);
    // Empty means drawing failed; a fully transparent picture still has a size and is saved.
    if (image.empty()) {
        log("RENDER: nothing drawn off-screen to save as %s", path.c_str());
        return false;
    }
    return saveImagePng(image, path);
}

} // namespace eng
