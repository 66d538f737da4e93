/*
 * Relates three sizes: the design space, the emulated frame and the real window.
 * setDesignResolutionSize derives the design size and scale from the frame, and getViewport joins
 * that scale with the window's present size on each call. Both point conversions go through
 * getViewport, so they agree after a window resize. A new frame size has no effect on the design
 * size or policy scale until setDesignResolutionSize is called again.
 */
#include "engine/director/view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {
namespace {
BackendConfig& defaultConfig() {
    static BackendConfig config;
    return config;
}

View::BackendOpener& backendOpener() {
    static View::BackendOpener opener;
    return opener;
}
} // namespace

void View::setDefaultConfig(const BackendConfig& config) {
    defaultConfig() = config;
}
void View::setBackendOpener(BackendOpener opener) {
    backendOpener() = std::move(opener);
}

View* View::create(const std::string& title) {
    // A copy is changed, so the title does not stick to the shared defaults.
    BackendConfig config = defaultConfig();
    config.title = title;
    if (!backendOpener()) {
        log("VIEW: no backend to open \"%s\" with", title.c_str());
        return nullptr;
    }
    std::unique_ptr<Backend> backend = backendOpener()(config);
    if (!backend) return nullptr;
    return createWithBackend(std::move(backend),
                             Size(static_cast<float>(config.width), static_cast<float>(config.height)));
}

View* View::createWithBackend(std::unique_ptr<Backend> backend, const Size& frameSize) {
    auto* view = new View();
    view->_backend = std::move(backend);
    view->_frameSize = frameSize;
    // Until a policy is set, one design unit equals one frame pixel.
    view->_designSize = frameSize;
    view->autorelease();
    return view;
}

View::~View() = default;

void View::setFrameSize(const Size& size) { _frameSize = size; }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _policy = policy;
    const float fw = _frameSize.width, fh = _frameSize.height;
    if (policy == ResolutionPolicy::FixedWidth) {
        const float scale = fw / width;
        // For a 750x1334 frame and a width of 640, the height is 1138.35, rounded up to 1139.
        _designSize = Size(width, std::ceil(fh / scale));
        _policyScaleX = _policyScaleY = scale;
    } else {
        // The larger ratio covers the frame: 800x600 with a 400x400 design gives max(2, 1.5) = 2,
        // so only 600 / 2 = 300 units of height are visible, starting at y = 50.
        const float scale = std::max(fw / width, fh / height);
        _designSize = Size(width, height);
        _policyScaleX = _policyScaleY = scale;
    }
}

Size View::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NoBorder) {
        return Size(std::min(_designSize.width, _frameSize.width / _policyScaleX),
                    std::min(_designSize.height, _frameSize.height / _policyScaleY));
    }
    return _designSize;
}

Vec2 View::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Vec2((_designSize.width - visible.width) * 0.5f, (_designSize.height - visible.height) * 0.5f);
}

View::Viewport View::getViewport() const {
    const Size window = _backend->windowPixelSize();
    Viewport vp;
    vp.windowWidth = window.width;
    vp.windowHeight = window.height;
    // An empty frame would divide by zero below; the viewport then keeps scale 1 and zero offsets.
    if (_frameSize.width <= 0 || _frameSize.height <= 0) return vp;
    // The frame fills the window as far as its shape allows, and the policy's own
    // scale maps design units to frame pixels: a fixed-width height rounded up
    // crops a fraction of a unit instead of leaving a bar beside the picture.
    vp.scale = std::min(window.width / _frameSize.width, window.height / _frameSize.height) * _policyScaleX;
    vp.offsetX = (window.width - _designSize.width * vp.scale) * 0.5f;
    // The offset is negative when the design space overflows the window: 600 pixels for 400 units
    // at scale 2 give (600 - 800) / 2 = -100.
    vp.offsetY = (window.height - _designSize.height * vp.scale) * 0.5f;
    return vp;
}

bool View::windowToWorld(float px, float py, Vec2& world) const {
    const Viewport vp = getViewport();
    // Window y runs down and world y up, hence the flip. The result is written even when the point
    // lies outside and false is returned; TouchTracker relies on that for drags.
    world = Vec2((px - vp.offsetX) / vp.scale, (vp.windowHeight - py - vp.offsetY) / vp.scale);
    const Vec2 origin = getVisibleOrigin();
    const Size visible = getVisibleSize();
    return world.x >= origin.x && world.x <= origin.x + visible.width && world.y >= origin.y &&
           world.y <= origin.y + visible.height;
}

Vec2 View::worldToWindow(const Vec2& world) const {
    const Viewport vp = getViewport();
    return Vec2(world.x * vp.scale + vp.offsetX, vp.windowHeight - (world.y * vp.scale + vp.offsetY));
}

} // namespace eng
