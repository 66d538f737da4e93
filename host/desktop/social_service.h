#pragma once
// The desktop stand-in for the social-profile service (platform/social_service.h).
// It keeps the configuration it is given at launch; logins succeed locally after
// a moment; story dialogs and image uploads save what would be posted into the
// "shared" folder of the data folder. Results are timed by the director's frames.
//
// Implemented: initialise, profile configuration, is-logged-in, login, story
//   dialog, image upload, debug log.
// Not implemented: logout, friend lists, rewards for actions, real networking.

#include <functional>
#include <map>
#include <string>

#include "engine/base/value.h"
#include "platform/social_service.h"

namespace host {

class DesktopSocialService final : public platform::SocialService {
public:
    using Provider = platform::Provider;
    using SocialActionType = platform::SocialActionType;

    static constexpr float kDefaultDelay = 0.6f;

    // Created on first use and never destroyed.
    static DesktopSocialService* getInstance();
    DesktopSocialService(const DesktopSocialService&) = delete;
    DesktopSocialService& operator=(const DesktopSocialService&) = delete;

    // The secret would key the service's encrypted storage; the stand-in keeps none.
    void initialize(const std::string& storageSecret) override;
    bool isInitialized() const { return _initialized; }
    void initializeProfile(const eng::ValueMap& providers) override;
    bool isConfigured(Provider provider) const;
    // A provider's settings as configured (empty when not configured).
    eng::ValueMap providerSettings(Provider provider) const;

    bool isLoggedIn(Provider provider) const override;
    void login(Provider provider) override;
    void openStoryDialog(Provider provider, const std::string& name, const std::string& caption,
                         const std::string& description, const std::string& link,
                         const std::string& picture) override;
    void uploadImage(Provider provider, const std::string& message, const std::string& filePath) override;

    // How long a login or post takes.
    void setDelay(float seconds) { _delay = seconds; }
    // Forgets configuration and logins (tests).
    void reset();

private:
    DesktopSocialService() = default;
    bool ready(Provider provider, const char* what, bool needsLogin) const;
    void finishLater(const std::string& key, std::function<void()> done);
    void postAction(Provider provider, SocialActionType type, const std::string& payload);

    bool _initialized = false;
    bool _profileReady = false;
    eng::ValueMap _providers;
    std::map<Provider, bool> _loggedIn;
    float _delay = kDefaultDelay;
    unsigned _pending = 0;
};

} // namespace host
