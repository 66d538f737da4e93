/*
 * Plays a simulated rewarded video as an overlay plus a repeating scheduler timer, then reports
 * the outcome to the listener. A show request stores the location and the time left and starts the
 * timer; ticks subtract frame time, and the one that reaches zero tears everything down and sends
 * the closing callbacks. Playing or not is read from the scheduler, not from a flag.
 */
#include "host/desktop/ad_service.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/time/scheduler.h"
#include "host/desktop/overlay.h"
#include "platform/ad_service_listener.h"

namespace host {
namespace {
constexpr const char* kTimerKey = "host.video";
constexpr const char* kCountdownName = "countdown";
} // namespace

DesktopAdService* DesktopAdService::getInstance() {
    static DesktopAdService* instance = new DesktopAdService();
    return instance;
}

bool DesktopAdService::isShowing() const {
    // The timer is the truth: a director reset drops it, and with it the video.
    return eng::Director::getInstance()->getScheduler()->isScheduled(this, kTimerKey);
}

void DesktopAdService::showRewardedVideo(const std::string& location) {
    if (isShowing()) {
        eng::log("ADS: a video is already playing; %s refused", location.c_str());
        if (_listener) _listener->onChartboostFailedToLoad(location, platform::AdLoadError::Busy);
        return;
    }
    // The listener is asked before any state changes, so a refusal leaves nothing to undo.
    if (_listener && !_listener->onChartboostShouldDisplay(location)) return;
    eng::log("ADS: playing a simulated rewarded video for %s", location.c_str());
    _location = location;
    _remaining = _videoSeconds;
    // No countdown value is negative, so -1 forces the first showCountdown() to write the label.
    _shownSeconds = -1;
    // If the timer was dropped without finish(), the old overlay is still held here and has to go
    // first.
    if (_overlay) _overlay->removeFromParent();
    _overlay = Overlay::show(kOverlayName);
    if (_overlay) {
        const float size = _overlay->getContentSize().width / 16.0f;
        _overlay->addLine("Rewarded video", 0, size * 1.2f);
        eng::Label* countdown = _overlay->addLine("", 2, size * 2.0f);
        if (countdown) countdown->setName(kCountdownName);
        _overlay->addLine("Reward: " + std::to_string(_reward) + " coins", 5, size);
    }
    showCountdown();
    eng::Director::getInstance()->getScheduler()->schedule(
        this, kTimerKey, [this](float dt) { tick(dt); }, 0.0f, eng::Scheduler::kRepeatForever, 0.0f, false);
    if (_listener) _listener->onChartboostDisplay(location);
}

void DesktopAdService::tick(float dt) {
    _remaining -= dt;
    if (_remaining <= 0.0f) {
        finish();
        return;
    }
    showCountdown();
}

void DesktopAdService::showCountdown() {
    // Rounding up shows 3 for 2.4 seconds left and 1 for 0.2, so a running video does not sit at
    // 0.
    const int seconds = static_cast<int>(std::ceil(std::max(_remaining, 0.0f)));
    if (seconds == _shownSeconds || !_overlay) return;
    _shownSeconds = seconds;
    if (auto* countdown = _overlay->getChildByName<eng::Label*>(kCountdownName)) {
        countdown->setString(std::to_string(seconds));
    }
}

void DesktopAdService::finish() {
    // Unscheduled before the callbacks, so isShowing() is already false and a handler may start
    // the next video.
    eng::Director::getInstance()->getScheduler()->unschedule(this, kTimerKey);
    if (_overlay) {
        _overlay->dismiss();
        _overlay.reset();
    }
    // A copy, because a handler that starts another video overwrites _location.
    const std::string location = _location;
    // Each handler may change the listener (a menu leaving); ask for it afresh.
    if (_listener) _listener->onChartboostReward(location, _reward);
    if (_listener) _listener->onChartboostDismiss(location);
    if (_listener) _listener->onChartboostClose(location);
}

} // namespace host
