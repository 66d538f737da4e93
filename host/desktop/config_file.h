#pragma once
// The desktop's configuration of credentials and links (platform/app_config.h):
// "settings.ini" in the user's config folder ($XDG_CONFIG_HOME/glyphfury/, else
// ~/.config/glyphfury/), each setting overridable by an environment variable.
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

#include "platform/app_config.h"

namespace host {

// Name -> value, or null when unset.
using Environment = std::function<const char*(const char*)>;

// The user's file, then the process environment.
platform::AppConfig loadAppConfig();
// The file at `path` (a missing file is no error), then `environment` on top.
platform::AppConfig loadAppConfig(const std::string& path, const Environment& environment);
std::string appConfigPath(const Environment& environment);

} // namespace host
