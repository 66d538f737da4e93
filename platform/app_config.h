#pragma once
// Credentials and links that a release is configured with but the source never
// holds: the social service's storage secret and provider keys, and the links put
// into shared posts. Each platform fills them from its own configuration (the
// desktop: host/desktop/config_file.h). Every setting may be empty: the game runs
// without them. Values never reach the log.

#include <string>

namespace platform {

struct AppConfig {
    std::string storageSecret;
    std::string twitterConsumerKey;
    std::string twitterConsumerSecret;
    std::string googleClientId;
    std::string menuStoreLink;
    std::string storyPictureLink;
    std::string scoreStoryPictureLink;
    std::string gameOverStoreLink;

    // What the game reads; empty until set (the program sets it at start-up).
    static const AppConfig& current();
    static void setCurrent(const AppConfig& config);
};

} // namespace platform
