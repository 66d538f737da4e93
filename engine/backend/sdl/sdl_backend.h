#pragma once
// The SDL backend: a resizable window with an accelerated renderer, or, without
// one, the engine's own software device presenting into the window's surface; or,
// headless, SDL's offscreen video driver (for events) and the software device
// drawing into memory. SDL's software renderer is never used: it draws large
// turned pictures garbled and reads past them. Audio is left to the audio service; headless
// runs only point SDL at its dummy audio driver.
//
// Input: the mouse is pointer 0 and the n-th finger on a touch screen pointer
// 1 + n, both in window pixels (with firstFingerOnly only the first finger down, as
// pointer 1); the mouse events SDL makes up for touches (and
// the touches it makes up for the mouse) are dropped so each press arrives once.
// Escape and the Android back key are KeyCode::Back.

#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/render/software_render_device.h"

namespace eng {

class SdlBackend final : public Backend {
public:
    // Null (and a log line) when SDL cannot give a window or a renderer.
    static std::unique_ptr<SdlBackend> open(const BackendConfig& config);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool pollEvent(InputEvent& event) override;
    RenderDevice& device() override { return *_device; }
    Size windowPixelSize() const override;
    bool isHeadless() const override { return _headless; }
    bool hasVsync() const override { return _vsync; }
    double seconds() const override;
    void sleep(double seconds) override;
#ifdef __EMSCRIPTEN__
    // The page's animation frames drive the loop; a hidden page is handled at once.
    void runFrames(const std::function<bool()>& frame,
                   const std::function<void(const InputEvent&)>& now) override;
#endif

    // SDL's own event, as the engine sees it; false for events the engine ignores.
    bool translate(const SDL_Event& sdlEvent, InputEvent& event);

private:
    SdlBackend() = default;
    bool openHeadless(const BackendConfig& config);
    bool openWindow(const BackendConfig& config);
    // Draws in software into the window, SDL having no accelerated renderer for it.
    void openSoftwareWindow();
    // Window points to pixels (they differ on high-density screens).
    void toPixels(int x, int y, InputEvent& event) const;
    int fingerSlot(SDL_FingerID finger, bool claim);

    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    bool _headless = false;
    int _headlessWidth = 0, _headlessHeight = 0;
    SDL_Renderer* _renderer = nullptr; // null when drawing in software
    std::unique_ptr<RenderDevice> _device;
    SoftwareRenderDevice* _softwareDevice = nullptr; // _device, when drawing in software
    bool _vsync = false;
    bool _firstFingerOnly = false;
    Uint64 _start = 0;
    double _ticksPerSecond = 1.0;
    std::vector<SDL_FingerID> _fingers; // slot n holds the n-th finger down; -1 when free
#ifdef __EMSCRIPTEN__
    std::function<bool()> _frame;
    std::function<void(const InputEvent&)> _now;
#endif
};

} // namespace eng
