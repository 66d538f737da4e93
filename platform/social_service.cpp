/*
 * Holds the installed social service, or a null one in its place, and the helpers that name
 * providers and actions and write log lines. The null service accepts each call and sends no
 * events, so a caller must not wait for one.
 */
#include "platform/social_service.h"

#include "engine/base/log.h"
#include "platform/installed.h"

namespace platform {
namespace {
class NullSocialService final : public SocialService {
public:
    void initialize(const std::string&) override {}
    void initializeProfile(const eng::ValueMap&) override {}
    // Stays false even after login(), which does nothing here.
    bool isLoggedIn(Provider) const override { return false; }
    void login(Provider) override {}
    void openStoryDialog(Provider, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&) override {}
    void uploadImage(Provider, const std::string&, const std::string&) override {}
};

using Slot = Installed<SocialService, NullSocialService>;
} // namespace

const char* SocialService::providerName(Provider provider) {
    switch (provider) {
    case Provider::Facebook:
        return "facebook";
    case Provider::Twitter:
        return "twitter";
    case Provider::Google:
        return "google";
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // when a new provider is not handled.
    return "unknown";
}

const char* SocialService::actionTypeName(SocialActionType type) {
    switch (type) {
    case SocialActionType::UpdateStory:
        return "UPDATE_STORY";
    case SocialActionType::UploadImage:
        return "UPLOAD_IMAGE";
    }
    return "UNKNOWN";
}

void SocialService::debugLog(const std::string& tag, const std::string& message) {
    // Both texts go in as arguments, not as the format, so a percent sign in a message is printed
    // as it is.
    eng::log("%s %s", tag.c_str(), message.c_str());
}

SocialService* SocialService::current() {
    return Slot::get();
}

void SocialService::setCurrent(SocialService* service) {
    Slot::set(service);
}

} // namespace platform
