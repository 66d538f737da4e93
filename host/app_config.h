#pragma once
// Credentials and links that a release is configured with but the source never
// holds: the social service's storage secret and provider keys, and the links put
// into shared posts. Read from "settings.ini" in the user's config folder
// ($XDG_CONFIG_HOME/glyphfury/, else ~/.config/glyphfury/), each overridable by an
// environment variable. Every setting may be absent: the game runs without them.
// Values never reach the log.
//
//   ini key                environment variable
//   storageSecret          GLYPHFURY_STORAGE_SECRET
//   twitterConsumerKey     GLYPHFURY_TWITTER_CONSUMER_KEY
//   twitterConsumerSecret  GLYPHFURY_TWITTER_CONSUMER_SECRET
//   googleClientId         GLYPHFURY_GOOGLE_CLIENT_ID
//   menuStoreLink          GLYPHFURY_MENU_STORE_LINK
//   storyPictureLink       GLYPHFURY_STORY_PICTURE_LINK
//   scoreStoryPictureLink  GLYPHFURY_SCORE_STORY_PICTURE_LINK
//   gameOverStoreLink      GLYPHFURY_GAME_OVER_STORE_LINK

#include <functional>
#include <string>

namespace host {

struct AppConfig {
    std::string storageSecret;
    std::string twitterConsumerKey;
    std::string twitterConsumerSecret;
    std::string googleClientId;
    std::string menuStoreLink;
    std::string storyPictureLink;
    std::string scoreStoryPictureLink;
    std::string gameOverStoreLink;

    // Name -> value, or null when unset.
    using Environment = std::function<const char*(const char*)>;

    // The user's file, then the process environment.
    static AppConfig load();
    // The file at `path` (a missing file is no error), then `environment` on top.
    static AppConfig load(const std::string& path, const Environment& environment);
    static std::string defaultPath(const Environment& environment);

    // What the game reads; empty until set (main sets it at start-up).
    static const AppConfig& current();
    static void setCurrent(const AppConfig& config);
};

} // namespace host
