/*
 * Takes the desktop social service through login, story and picture upload, and checks the events
 * and files that result. Answers arrive later as custom events, so a test advances the engine and
 * then reads what the fixture's two listeners have collected. The fixture resets the service,
 * initializes it and hands it a provider table before each test. A story is carried out only once
 * its provider is logged in.
 */
#include "host/desktop/social_service.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/scene.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"

namespace {
using host::DesktopSocialService;
using platform::Provider;
namespace fs = std::filesystem;

// Gives each provider an empty settings map. Being a key in the table is enough for a provider to
// count as configured; the map may have nothing in it.
eng::ValueMap allProviders() {
    eng::ValueMap providers;
    for (Provider p : {Provider::Facebook, Provider::Twitter, Provider::Google}) {
        providers[DesktopSocialService::providerName(p)] = eng::Value(eng::ValueMap{});
    }
    return providers;
}

class SocialServiceTest : public testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        engine.step();
        // The service is a singleton, so a login left by an earlier test has to be dropped before
        // the providers are set up again.
        social->reset();
        social->initialize("");
        social->initializeProfile(allProviders());
        eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->addCustomEventListener(
            DesktopSocialService::kLoginFinishedEvent, [this](eng::EventCustom* event) {
                // The event carries an untyped pointer, so this cast has to agree with what the
                // service sends under this event name. The name is copied out instead of keeping
                // the pointer; the action listener below copies its whole result for the same
                // reason.
                logins.push_back(
                    static_cast<const platform::UserProfile*>(event->getUserData())->providerName);
            });
        dispatcher->addCustomEventListener(
            DesktopSocialService::kSocialActionFinishedEvent, [this](eng::EventCustom* e) {
                actions.push_back(*static_cast<const platform::SocialActionResult*>(e->getUserData()));
            });
    }
    void TearDown() override { social->reset(); }

    void loginTo(Provider provider) {
        social->login(provider);
        // The extra 0.1 s makes sure the login delay has fully passed.
        engine.advance(DesktopSocialService::kDefaultDelay + 0.1f);
    }

    testing_support::HeadlessEngine engine{{640, 1136}};
    testing_support::FreshState state{"social_service"};
    DesktopSocialService* social = DesktopSocialService::getInstance();
    std::vector<std::string> logins;
    std::vector<platform::SocialActionResult> actions;
};

TEST_F(SocialServiceTest, LoginSucceedsAfterAMomentWithTheProvidersName) {
    const std::pair<Provider, const char*> cases[] = {
        {Provider::Facebook, "facebook"}, {Provider::Twitter, "twitter"}, {Provider::Google, "google"}};
    for (const auto& [provider, name] : cases) {
        logins.clear();
        EXPECT_FALSE(social->isLoggedIn(provider)) << name;
        social->login(provider);
        // One step is shorter than the login delay, so no event may have come yet. The full delay
        // added on top of it then brings exactly one.
        engine.step();
        EXPECT_TRUE(logins.empty()) << name;
        engine.advance(DesktopSocialService::kDefaultDelay);
        EXPECT_EQ(logins, (std::vector<std::string>{name}));
        EXPECT_TRUE(social->isLoggedIn(provider)) << name;
    }
}

TEST_F(SocialServiceTest, AnUnconfiguredProviderDoesNotLogIn) {
    // The fixture has already configured all three providers, so the service starts over with a
    // table that holds Facebook alone.
    social->reset();
    social->initialize("");
    eng::ValueMap onlyFacebook;
    onlyFacebook["facebook"] = eng::Value(eng::ValueMap{});
    social->initializeProfile(onlyFacebook);
    loginTo(Provider::Twitter);
    // A refused login sends no finished event at all, so the list stays empty even after the
    // delay.
    EXPECT_TRUE(logins.empty());
    EXPECT_FALSE(social->isLoggedIn(Provider::Twitter));
}

TEST_F(SocialServiceTest, StoryIsSavedAndReported) {
    social->openStoryDialog(Provider::Facebook, "Tarvenhold", "caption", "have fun", "link", "picture");
    engine.advance(1.0f);
    EXPECT_TRUE(actions.empty()); // not logged in yet

    loginTo(Provider::Facebook);
    social->openStoryDialog(Provider::Facebook, "Tarvenhold", "caption", "have fun", "link", "picture");
    engine.advance(1.0f);
    // Exactly one result: the story asked for before the login was dropped, not kept back and sent
    // afterwards.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].network, Provider::Facebook);
    EXPECT_EQ(actions[0].type, platform::SocialActionType::UpdateStory);
    // The payload is the path of the saved text file, which the test opens next.
    EXPECT_EQ(fs::path(actions[0].payload).parent_path(), fs::path(state.writable() + "shared"));
    const std::string saved = testing_support::readFile(actions[0].payload);
    // Looks for single entries within the text, so the rest of the file's layout is left open.
    EXPECT_NE(saved.find("name: Tarvenhold"), std::string::npos);
    EXPECT_NE(saved.find("description: have fun"), std::string::npos);
}

TEST_F(SocialServiceTest, UploadSavesTheMessageAndThePicture) {
    const std::string picture = state.folder() + "image.png";
    std::ofstream(picture, std::ios::binary) << "png";
    loginTo(Provider::Twitter);
    social->uploadImage(Provider::Twitter, "I scored 9", picture);
    engine.advance(1.0f);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].type, platform::SocialActionType::UploadImage);
    // The saved text is the message with a line end added; the picture is copied beside it under
    // the same name.
    EXPECT_EQ(testing_support::readFile(actions[0].payload), "I scored 9\n");
    EXPECT_EQ(testing_support::readFile(fs::path(actions[0].payload).replace_extension(".png").string()),
              "png");
    EXPECT_STREQ(DesktopSocialService::actionTypeName(actions[0].type), "UPLOAD_IMAGE");
}

TEST_F(SocialServiceTest, TheProviderTableIsKeptAsGiven) {
    eng::ValueMap twitter;
    twitter["consumerKey"] = eng::Value("k");
    eng::ValueMap providers = allProviders();
    providers["twitter"] = eng::Value(twitter);
    // A second call puts this table in place of the fixture's, where Twitter had no settings.
    // Google's entry was given as an empty map and comes back as one.
    social->initializeProfile(providers);
    EXPECT_EQ(social->providerSettings(Provider::Twitter).at("consumerKey").asString(), "k");
    EXPECT_TRUE(social->providerSettings(Provider::Google).empty());
}

} // namespace
