#pragma once
// The desktop stand-in for the rewarded-video ad service. Showing a location
// plays a simulated video: a full-screen overlay with a countdown, timed by the
// director's frames, that no touch or key gets through. Then the listener hears
// reward (the configured amount), dismiss and close, in that order.
//
// Implemented: show (with should-display, display, reward, dismiss, close), a
//   busy refusal (failed to load) while a video plays.
// Not implemented: caching, clicks, store and confirmation notifications.

#include <string>

#include "engine/base/ref_ptr.h"
#include "platform/ad_service.h"

namespace host {

class Overlay;

class DesktopAdService final : public platform::AdService {
public:
    static constexpr const char* kOverlayName = "host.video";
    static constexpr int kDefaultReward = 10;
    static constexpr float kDefaultVideoSeconds = 3.0f;

    // Created on first use and never destroyed.
    static DesktopAdService* getInstance();
    DesktopAdService(const DesktopAdService&) = delete;
    DesktopAdService& operator=(const DesktopAdService&) = delete;

    void setRewardAmount(int amount) { _reward = amount; }
    void setVideoSeconds(float seconds) { _videoSeconds = seconds; }

    void showRewardedVideo(const std::string& location) override;
    bool isShowing() const;

private:
    DesktopAdService() = default;
    void tick(float dt);
    void showCountdown();
    void finish();

    int _reward = kDefaultReward;
    float _videoSeconds = kDefaultVideoSeconds;
    std::string _location;
    float _remaining = 0.0f;
    int _shownSeconds = -1;
    eng::RefPtr<Overlay> _overlay;
};

} // namespace host
