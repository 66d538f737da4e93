/*
 * Builds the app configuration in two layers: the settings file first, then the environment over
 * it. Both passes walk one table that ties an ini key and a variable name to a config field, so a
 * new setting needs a row there and no new code. A file that cannot be opened or parsed leaves the
 * defaults, and the environment still applies.
 */
#include "host/desktop/config_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/base/log.h"

namespace host {
using platform::AppConfig;

namespace {
struct Setting {
    const char* key;
    const char* variable;
    std::string AppConfig::*field;
};

const Setting kSettings[] = {
    {"storageSecret", "GLYPHFURY_STORAGE_SECRET", &AppConfig::storageSecret},
    {"twitterConsumerKey", "GLYPHFURY_TWITTER_CONSUMER_KEY", &AppConfig::twitterConsumerKey},
    {"twitterConsumerSecret", "GLYPHFURY_TWITTER_CONSUMER_SECRET", &AppConfig::twitterConsumerSecret},
    {"googleClientId", "GLYPHFURY_GOOGLE_CLIENT_ID", &AppConfig::googleClientId},
    {"menuStoreLink", "GLYPHFURY_MENU_STORE_LINK", &AppConfig::menuStoreLink},
    {"storyPictureLink", "GLYPHFURY_STORY_PICTURE_LINK", &AppConfig::storyPictureLink},
    {"scoreStoryPictureLink", "GLYPHFURY_SCORE_STORY_PICTURE_LINK", &AppConfig::scoreStoryPictureLink},
    {"gameOverStoreLink", "GLYPHFURY_GAME_OVER_STORE_LINK", &AppConfig::gameOverStoreLink},
};

void readFile(const std::string& path, AppConfig& config) {
    std::ifstream input(path);
    if (!input) return;
    std::vector<CLI::ConfigItem> items;
    // Parsing finishes before any field is assigned, so an error halfway through discards the
    // whole file rather than leaving a mix.
    try {
        items = CLI::ConfigINI().from_config(input);
    } catch (const CLI::Error&) {
        eng::log("CONFIG: %s is not a readable settings file; ignored", path.c_str());
        return;
    }
    for (const CLI::ConfigItem& item : items) {
        for (const Setting& setting : kSettings) {
            if (item.name != setting.key) continue;
            // A value parsed into several parts is rejoined with single spaces: "a" and "b" become
            // "a b".
            std::string value;
            for (const std::string& part : item.inputs)
                value += (value.empty() ? "" : " ") + part;
            config.*setting.field = value;
        }
    }
}
} // namespace

std::string appConfigPath(const Environment& environment) {
    const char* configHome = environment("XDG_CONFIG_HOME");
    // An empty variable counts as unset here and for HOME. With neither set, the path is
    // ./.config/glyphfury/settings.ini.
    if (configHome && *configHome) return std::string(configHome) + "/glyphfury/settings.ini";
    const char* home = environment("HOME");
    return std::string(home && *home ? home : ".") + "/.config/glyphfury/settings.ini";
}

AppConfig loadAppConfig() {
    const Environment environment = [](const char* name) -> const char* { return std::getenv(name); };
    return loadAppConfig(appConfigPath(environment), environment);
}

AppConfig loadAppConfig(const std::string& path, const Environment& environment) {
    AppConfig config;
    readFile(path, config);
    for (const Setting& setting : kSettings) {
        const char* value = environment(setting.variable);
        // The emptiness test keeps a blank variable from wiping a value read from the file.
        if (value && *value) config.*setting.field = value;
    }
    return config;
}

} // namespace host
