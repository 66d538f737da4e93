#pragma once
// The drawing view: the window (or off-screen surface) and the design resolution
// the game draws in. The frame size is the device's screen size in pixels; the
// window shows the design space scaled to fit, letterboxed when its shape differs.

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace eng {

enum class ResolutionPolicy {
    FixedWidth, // design width kept, height follows the frame's shape
    NoBorder,   // design size kept, scaled to cover the frame; the visible area is cropped
};

class View : public Ref {
public:
    // Opens a window (or an off-screen surface) as the default configuration says,
    // with the backend opener; null (and a log line) without one, or when it fails.
    static View* create(const std::string& title);
    static View* createWithBackend(std::unique_ptr<Backend> backend, const Size& frameSize);
    // The configuration of windows that View::create opens (set once by main or a test).
    static void setDefaultConfig(const BackendConfig& config);
    // How View::create opens a backend (the program hands in its platform's).
    using BackendOpener = std::function<std::unique_ptr<Backend>(const BackendConfig&)>;
    static void setBackendOpener(BackendOpener opener);
    ~View() override;

    Backend& getBackend() const { return *_backend; }
    // The emulated device screen; what design-resolution selection reads.
    const Size& getFrameSize() const { return _frameSize; }
    void setFrameSize(const Size& size);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Mapping between world (design units, y up) and window pixels (y down).
    struct Viewport {
        float scale = 1.0f;
        float offsetX = 0.0f; // left edge of the design space in window pixels
        float offsetY = 0.0f; // bottom edge, measured from the window's bottom
        float windowWidth = 0.0f;
        float windowHeight = 0.0f;
    };
    Viewport getViewport() const;
    // False when the pixel lies in a letterbox bar.
    bool windowToWorld(float px, float py, Vec2& world) const;
    Vec2 worldToWindow(const Vec2& world) const;

private:
    View() = default;
    std::unique_ptr<Backend> _backend;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::FixedWidth;
    float _policyScaleX = 1.0f; // frame pixels per design unit, from the policy
    float _policyScaleY = 1.0f;
};

} // namespace eng
