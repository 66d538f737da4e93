/*
 * Checks where the desktop settings file is looked for and how its values combine with environment
 * variables. Each test hands in a lookup function built from a map, so the variables it sees are
 * the ones it lists. Files are written to the test's own folder and then loaded, and a bad or
 * absent file must still yield a usable AppConfig.
 */
#include "host/desktop/config_file.h"

#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fresh_state.h"

namespace {
using platform::AppConfig;

host::Environment environmentOf(std::map<std::string, std::string> variables) {
    // The closure owns the map, so the returned text pointers stay valid as long as the closure
    // does. An absent name gives null, as getenv does, while a variable set to nothing gives an
    // empty string.
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto it = variables.find(name);
        return it == variables.end() ? nullptr : it->second.c_str();
    };
}

TEST(AppConfig, TheFileIsInTheUsersConfigFolder) {
    EXPECT_EQ(host::appConfigPath(environmentOf({{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}})),
              "/x/glyphfury/settings.ini");
    EXPECT_EQ(host::appConfigPath(environmentOf({{"HOME", "/h"}})), "/h/.config/glyphfury/settings.ini");
    // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME.
    EXPECT_EQ(host::appConfigPath(environmentOf({{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}})),
              "/h/.config/glyphfury/settings.ini");
}

TEST(AppConfig, SettingsComeFromTheFileAndTheEnvironmentWins) {
    testing_support::FreshState state("app_config");
    const std::string path = state.folder() + "settings.ini";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. It mixes a comment, equals signs with and without spaces, and a section; the link
    // under the section is still read by its bare name.
    std::ofstream(path) << "; credentials of the release\n"
                           "storageSecret = fileSecretAB\n"
                           "twitterConsumerKey=fileKey\n"
                           "[links]\n"
                           "menuStoreLink = https://example.invalid/store\n";
    const AppConfig config =
        host::loadAppConfig(path, environmentOf({{"GLYPHFURY_TWITTER_CONSUMER_KEY", "envKey"},
                                                 {"GLYPHFURY_GOOGLE_CLIENT_ID", "envClient"}}));
    EXPECT_EQ(config.storageSecret, "fileSecretAB");
    // This key is in both places, fileKey in the file and envKey in the environment; the next one
    // is in the environment alone.
    EXPECT_EQ(config.twitterConsumerKey, "envKey");
    EXPECT_EQ(config.googleClientId, "envClient");
    EXPECT_EQ(config.menuStoreLink, "https://example.invalid/store");
    EXPECT_EQ(config.twitterConsumerSecret, "");
    // Values never reach the log.
    for (const std::string& line : state.log) {
        EXPECT_EQ(line.find("fileSecretAB"), std::string::npos) << line;
        EXPECT_EQ(line.find("envKey"), std::string::npos) << line;
    }
}

TEST(AppConfig, MissingOrBrokenFilesGiveEmptySettings) {
    testing_support::FreshState state("app_config_broken");
    const AppConfig missing = host::loadAppConfig(state.folder() + "absent.ini", environmentOf({}));
    EXPECT_EQ(missing.storageSecret, "");
    const std::string path = state.folder() + "broken.ini";
    // An unclosed section, a key of control characters with a lone quote, and a line with neither
    // key nor value: loading must get past them without throwing.
    std::ofstream(path) << "[unclosed\n\x01\x02 = \"\n=\n";
    const AppConfig broken = host::loadAppConfig(path, environmentOf({}));
    EXPECT_EQ(broken.menuStoreLink, "");
}

} // namespace
