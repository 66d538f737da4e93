/*
 * Simulates a social service whose results arrive later as custom events. The two initialize calls
 * store the configuration, every login or post request must pass ready(), and finishLater() delays
 * the outcome through the scheduler. Posts are written to disk at once; only their announcement
 * waits. A refused request ends in a log line and sends no event.
 */
#include "host/desktop/social_service.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/time/scheduler.h"
#include "host/desktop/shared_folder.h"
#include "host/desktop/toast.h"

namespace host {

DesktopSocialService* DesktopSocialService::getInstance() {
    static DesktopSocialService* instance = new DesktopSocialService();
    return instance;
}

void DesktopSocialService::initialize(const std::string& storageSecret) {
    _initialized = true;
    if (storageSecret.empty()) eng::log("SOCIAL: no storage secret configured; running unencrypted");
}

void DesktopSocialService::initializeProfile(const eng::ValueMap& providers) {
    _providers = providers;
    // Must be set before the loop, because isConfigured() is false for every provider until then.
    _profileReady = true;
    for (Provider provider : {Provider::Facebook, Provider::Twitter, Provider::Google}) {
        if (!isConfigured(provider)) eng::log("SOCIAL: %s is not configured", providerName(provider));
    }
}

bool DesktopSocialService::isConfigured(Provider provider) const {
    return _profileReady && _providers.count(providerName(provider)) > 0;
}

eng::ValueMap DesktopSocialService::providerSettings(Provider provider) const {
    const auto it = _providers.find(providerName(provider));
    return it == _providers.end() ? eng::ValueMap() : it->second.asValueMap();
}

bool DesktopSocialService::isLoggedIn(Provider provider) const {
    // A provider with no entry counts as logged out; looking it up adds nothing to the map.
    const auto it = _loggedIn.find(provider);
    return it != _loggedIn.end() && it->second;
}

// Gate for all requests: both initialize calls must have been made and the provider configured.
// Login passes needsLogin as false, since it is what creates that state.
bool DesktopSocialService::ready(Provider provider, const char* what, bool needsLogin) const {
    if (!_initialized || !isConfigured(provider)) {
        eng::log("SOCIAL: %s on %s: the service is not configured for it", what, providerName(provider));
        return false;
    }
    if (needsLogin && !isLoggedIn(provider)) {
        eng::log("SOCIAL: %s on %s: not logged in", what, providerName(provider));
        return false;
    }
    return true;
}

// Runs `done` once after _delay seconds, with a repeat count of 0. The counter makes each key
// distinct, as in "login.1" then "story.2", so requests that overlap have a timer each.
void DesktopSocialService::finishLater(const std::string& key, std::function<void()> done) {
    eng::Director::getInstance()->getScheduler()->schedule(
        this, key + "." + std::to_string(++_pending), [done = std::move(done)](float) { done(); }, 0.0f, 0,
        _delay, false);
}

void DesktopSocialService::login(Provider provider) {
    if (!ready(provider, "login", false)) return;
    finishLater("login", [this, provider] {
        // Recorded before the event goes out, so a listener may post straight from its handler and
        // pass ready().
        _loggedIn[provider] = true;
        platform::UserProfile profile;
        profile.provider = provider;
        profile.providerName = providerName(provider);
        profile.username = "player";
        eng::log("SOCIAL: logged in to %s", profile.providerName.c_str());
        // The event carries a pointer to a local, so a listener has to copy whatever it wants to
        // keep after the handler returns.
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kLoginFinishedEvent,
                                                                                &profile);
    });
}

void DesktopSocialService::openStoryDialog(Provider provider, const std::string& name,
                                           const std::string& caption, const std::string& description,
                                           const std::string& link, const std::string& picture) {
    if (!ready(provider, "story", true)) return;
    const std::string text = "name: " + name + "\ncaption: " + caption + "\ndescription: " + description +
                             "\nlink: " + link + "\npicture: " + picture;
    // The picture is only named in the text, hence the empty picture path; uploadImage() is the
    // call that copies a file.
    const SharedPost post = saveSharedPost(std::string(providerName(provider)) + "-story", text, "");
    // The path is captured by value because `post` is gone when the timer fires.
    finishLater("story", [this, provider, file = post.textFile] {
        postAction(provider, SocialActionType::UpdateStory, file);
    });
}

void DesktopSocialService::uploadImage(Provider provider, const std::string& message,
                                       const std::string& filePath) {
    if (!ready(provider, "upload", true)) return;
    const SharedPost post = saveSharedPost(std::string(providerName(provider)) + "-image", message, filePath);
    finishLater("upload", [this, provider, file = post.textFile] {
        postAction(provider, SocialActionType::UploadImage, file);
    });
}

void DesktopSocialService::postAction(Provider provider, SocialActionType type, const std::string& payload) {
    // An empty payload means the text could not be saved. The toast is skipped then, but the event
    // is still sent with the empty payload.
    if (!payload.empty()) showToast("Saved to " + sharedFolder());
    platform::SocialActionResult result{provider, type, payload};
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSocialActionFinishedEvent,
                                                                            &result);
}

void DesktopSocialService::reset() {
    // Waiting callbacks have to go as well, or a pending login would mark its provider logged in
    // after the reset and send its event.
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    _initialized = false;
    _profileReady = false;
    _providers.clear();
    _loggedIn.clear();
    _delay = kDefaultDelay;
}

} // namespace host
