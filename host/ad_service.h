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

namespace host {

class AdServiceListener;
class Overlay;

class AdService {
public:
    static constexpr const char* kOverlayName = "host.video";
    static constexpr int kDefaultReward = 10;
    static constexpr float kDefaultVideoSeconds = 3.0f;

    // Created on first use and never destroyed.
    static AdService* getInstance();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The one listener (not owned); null drops every notification.
    void setListener(AdServiceListener* listener) { _listener = listener; }
    AdServiceListener* getListener() const { return _listener; }

    void setRewardAmount(int amount) { _reward = amount; }
    int getRewardAmount() const { return _reward; }
    void setVideoSeconds(float seconds) { _videoSeconds = seconds; }

    void showRewardedVideo(const std::string& location);
    bool isShowing() const;

private:
    AdService() = default;
    void tick(float dt);
    void showCountdown();
    void finish();

    AdServiceListener* _listener = nullptr;
    int _reward = kDefaultReward;
    float _videoSeconds = kDefaultVideoSeconds;
    std::string _location;
    float _remaining = 0.0f;
    int _shownSeconds = -1;
    eng::RefPtr<Overlay> _overlay;
};

} // namespace host
