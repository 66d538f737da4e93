#pragma once
// The desktop stand-in for the social-profile service (Facebook, Twitter, Google).
// It keeps the configuration it is given at launch; logins succeed locally after
// a moment; story dialogs and image uploads save what would be posted into the
// "shared" folder of the data folder. Results arrive as custom events of the
// engine's dispatcher, timed by the director's frames:
//   kLoginFinishedEvent          user data: const UserProfile*
//   kSocialActionFinishedEvent   user data: const SocialActionResult*
// (valid for the dispatch only).
//
// Implemented: initialise, profile configuration, is-logged-in, login, story
//   dialog, image upload, debug log.
// Not implemented: logout, friend lists, rewards for actions, real networking.

#include <functional>
#include <map>
#include <string>

#include "engine/base/value.h"

namespace host {

enum class Provider { Facebook, Twitter, Google };
enum class SocialActionType { UpdateStory, UploadImage };

struct UserProfile {
    Provider provider = Provider::Facebook;
    std::string providerName; // "facebook", "twitter" or "google"
    std::string username;
};

struct SocialActionResult {
    Provider network = Provider::Facebook;
    SocialActionType type = SocialActionType::UpdateStory;
    std::string payload; // where the post was saved
};

class SocialService {
public:
    static constexpr const char* kLoginFinishedEvent = "social.loginFinished";
    static constexpr const char* kSocialActionFinishedEvent = "social.actionFinished";
    static constexpr float kDefaultDelay = 0.6f;

    // Created on first use and never destroyed.
    static SocialService* getInstance();
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;

    // The service's own names: keys of the provider table, and what events print.
    static const char* providerName(Provider provider);
    static const char* actionTypeName(SocialActionType type);

    // The core, with the secret the service would encrypt its storage with.
    void initialize(const std::string& storageSecret);
    bool isInitialized() const { return _initialized; }
    // The profile module: provider name -> dictionary of that provider's settings.
    void initializeProfile(const eng::ValueMap& providers);
    bool isConfigured(Provider provider) const;
    // A provider's settings as configured (empty when not configured).
    eng::ValueMap providerSettings(Provider provider) const;

    bool isLoggedIn(Provider provider) const;
    void login(Provider provider);
    void openStoryDialog(Provider provider, const std::string& name, const std::string& caption,
                         const std::string& description, const std::string& link, const std::string& picture);
    void uploadImage(Provider provider, const std::string& message, const std::string& filePath);

    // One line: tag, a space, the message.
    static void debugLog(const std::string& tag, const std::string& message);

    // How long a login or post takes.
    void setDelay(float seconds) { _delay = seconds; }
    // Forgets configuration and logins (tests).
    void reset();

private:
    SocialService() = default;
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
