#pragma once
// The social-profile service (Facebook, Twitter, Google) as the game sees it:
// configured at launch, then is-logged-in, login, story dialog and image upload.
// Results arrive as custom events of the engine's dispatcher:
//   kLoginFinishedEvent          user data: const UserProfile*
//   kSocialActionFinishedEvent   user data: const SocialActionResult*
// (valid for the dispatch only). The program installs its platform's service;
// until then a null one is configured with nothing and logs in to nothing.

#include <string>

#include "engine/base/value.h"

namespace platform {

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
    std::string payload; // what the platform says of the post (the desktop: where it was saved)
};

class SocialService {
public:
    static constexpr const char* kLoginFinishedEvent = "social.loginFinished";
    static constexpr const char* kSocialActionFinishedEvent = "social.actionFinished";

    virtual ~SocialService() = default;

    // The service's own names: keys of the provider table, and what events print.
    static const char* providerName(Provider provider);
    static const char* actionTypeName(SocialActionType type);
    // One line: tag, a space, the message.
    static void debugLog(const std::string& tag, const std::string& message);

    // The core, with the secret the service encrypts its storage with.
    virtual void initialize(const std::string& storageSecret) = 0;
    // The profile module: provider name -> dictionary of that provider's settings.
    virtual void initializeProfile(const eng::ValueMap& providers) = 0;

    virtual bool isLoggedIn(Provider provider) const = 0;
    virtual void login(Provider provider) = 0;
    virtual void openStoryDialog(Provider provider, const std::string& name, const std::string& caption,
                                 const std::string& description, const std::string& link,
                                 const std::string& picture) = 0;
    virtual void uploadImage(Provider provider, const std::string& message, const std::string& filePath) = 0;

    // Never null.
    static SocialService* current();
    // Not owned; null puts the null service back.
    static void setCurrent(SocialService* service);
};

} // namespace platform
