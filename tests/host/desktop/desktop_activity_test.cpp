/*
 * Calls the desktop activity's methods by name and signature through platform::Activity and checks
 * what comes of them: children of the running scene, stored keys, files in the shared folder, log
 * lines and ad counters. The fixture installs the activity's method table before each test and
 * removes it afterwards. Under the overlays lies a game layer that counts touches and keys, which
 * shows whether input gets through. Overlays are looked up by name in the running scene, so a
 * scene has to run first.
 */
#include "host/desktop/desktop_activity.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "host/desktop/local_leaderboard.h"
#include "platform/activity.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"

namespace {
namespace fs = std::filesystem;
// Two strings in and nothing back, in JNI notation. The share methods are found by this exact text
// together with their name.
const char* kShare = "(Ljava/lang/String;Ljava/lang/String;)V";

// The game below the overlay: a layer that counts the touches and keys it hears.
class GameLayer : public eng::Layer {
public:
    bool init() override {
        if (!eng::Layer::init()) return false;
        setKeyboardEnabled(true);
        eng::TouchListener* touches = eng::TouchListener::create();
        touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touchesHeard;
            return true;
        };
        // The listener is tied to this layer's place in the scene, so an overlay lying above it
        // can take a touch first.
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                                   this);
        return true;
    }
    void onKeyReleased(eng::KeyCode, eng::Event*) override { ++keysHeard; }
    int touchesHeard = 0;
    int keysHeard = 0;
};

class DesktopActivityTest : public testing::Test {
protected:
    void SetUp() override {
        // The fixture keeps its own reference to the activity, so a test can read the ad counters
        // after calling through the shared table.
        activity = host::DesktopActivity::create();
        platform::Activity::setMethods(activity->methods());
        eng::Scene* scene = eng::Scene::create();
        // The scene holds the layer; the bare pointer kept here is for reading its counters.
        game = eng::createAutoreleased<GameLayer>();
        scene->addChild(game);
        eng::Director::getInstance()->runWithScene(scene);
        engine.step();
    }
    void TearDown() override { platform::Activity::setMethods(nullptr); }

    eng::Node* child(const std::string& name) const {
        return eng::Director::getInstance()->getRunningScene()->getChildByName(name);
    }
    // Collects the label texts in child order and passes over children that are not labels, such
    // as a background, so indexes count text lines alone.
    static std::vector<std::string> lines(eng::Node* overlay) {
        std::vector<std::string> texts;
        for (eng::Node* node : overlay->getChildren()) {
            if (auto* label = dynamic_cast<eng::Label*>(node)) texts.push_back(label->getString());
        }
        return texts;
    }

    testing_support::HeadlessEngine engine{{640, 1136}};
    testing_support::FreshState state{"desktop_activity"};
    std::shared_ptr<host::DesktopActivity> activity;
    GameLayer* game = nullptr;
};

// Mended: with five scores, "Tap to close" (in a smaller font) sat over the fourth and fifth rows.
TEST_F(DesktopActivityTest, AFullLeaderboardKeepsEveryLineClearOfTheOthers) {
    for (int score : {50, 40, 30, 20, 10})
        host::LocalLeaderboard::recordScore(score);
    platform::Activity::callStaticMethod("showLeaderboards", "()V");
    eng::Node* overlay = child(host::LocalLeaderboard::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    std::vector<eng::Label*> labels;
    for (eng::Node* node : overlay->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(node)) labels.push_back(label);
    }
    // Seven labels are the title, five score rows and the closing hint.
    ASSERT_EQ(labels.size(), 7u);
    for (std::size_t i = 1; i < labels.size(); ++i) {
        const eng::Rect above = labels[i - 1]->getBoundingBox();
        const eng::Rect below = labels[i]->getBoundingBox();
        // The labels must be children in order from top to bottom, because each is compared with
        // the one before it. The lower one's top edge has to be strictly under the upper one's
        // bottom edge, so even touching boxes fail.
        EXPECT_LT(below.getMaxY(), above.getMinY())
            << "\"" << labels[i]->getString() << "\" runs into \"" << labels[i - 1]->getString() << "\"";
    }
}

TEST_F(DesktopActivityTest, SubmittedScoresKeepTheFiveBestInTheStore) {
    // Sorted, the seven scores are 40, 12, 12, 7, 5, 3, 1. The first five stay, and the repeated
    // 12 takes two places rather than being merged.
    for (int score : {5, 12, 3, 12, 40, 1, 7}) {
        platform::Activity::callStaticMethod("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V",
                                             {std::string(""), score});
    }
    EXPECT_EQ(host::LocalLeaderboard::topScores(), (std::vector<int>{40, 12, 12, 7, 5}));
    const std::set<std::string> keys = state.storedKeys();
    // Each count is 0 or 1, so a sum of 2 means the first and the last of the five places are both
    // stored. Key 5 would be a sixth place.
    EXPECT_EQ(keys.count("leaderboard.0") + keys.count("leaderboard.4"), 2u);
    EXPECT_EQ(keys.count("leaderboard.5"), 0u);
}

TEST_F(DesktopActivityTest, LeaderboardShowsTheBestScoresUntilTapped) {
    host::LocalLeaderboard::recordScore(30);
    host::LocalLeaderboard::recordScore(45);
    platform::Activity::callStaticMethod("showLeaderboards", "()V");
    eng::Node* overlay = child(host::LocalLeaderboard::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(lines(overlay),
              (std::vector<std::string>{"Best scores", "1.   45", "2.   30", "Tap to close"}));
    const std::size_t children = eng::Director::getInstance()->getRunningScene()->getChildrenCount();
    // A second request while the overlay is up must not stack another one, so the number of scene
    // children stays the same.
    platform::Activity::callStaticMethod("showLeaderboards", "()V");
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getChildrenCount(), children);

    // The first tap closes the overlay and must not be heard below it. Only after the step, with
    // the overlay gone, does a tap at the same point reach the game.
    engine.tap({320, 568});
    engine.step();
    EXPECT_EQ(child(host::LocalLeaderboard::kOverlayName), nullptr);
    EXPECT_EQ(game->touchesHeard, 0);
    engine.tap({320, 568});
    EXPECT_EQ(game->touchesHeard, 1);
}

TEST_F(DesktopActivityTest, BackClosesTheLeaderboardWithoutReachingTheGame) {
    platform::Activity::callStaticMethod("showLeaderboards", "()V");
    eng::Node* overlay = child(host::LocalLeaderboard::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(lines(overlay)[1], "No scores yet");
    engine.key(eng::KeyCode::Back);
    engine.step();
    EXPECT_EQ(child(host::LocalLeaderboard::kOverlayName), nullptr);
    // The back key is used up by the overlay, so the layer's release counter stays at zero.
    EXPECT_EQ(game->keysHeard, 0);
}

TEST_F(DesktopActivityTest, SharesSaveTextAndPictureAndSayWhere) {
    const std::string picture = state.folder() + "image.png";
    std::ofstream(picture, std::ios::binary) << "picture bytes";
    for (const char* method : {"shareActivity", "shareFacebook", "shareTwitter"}) {
        // Cleared for each method, so the last log line read below belongs to this call.
        state.log.clear();
        platform::Activity::callStaticMethod(method, kShare, {std::string("My score: 12"), picture});
        const std::string prefix = std::string("HOST: ") + method + " saved to ";
        ASSERT_TRUE(!state.log.empty() && state.log.back().rfind(prefix, 0) == 0) << method;
        // What follows the prefix is the path of the saved text, so the log is how the test finds
        // the files.
        const std::string textFile = state.log.back().substr(prefix.size());
        EXPECT_EQ(fs::path(textFile).parent_path(), fs::path(state.writable() + "shared")) << method;
        EXPECT_EQ(testing_support::readFile(textFile), "My score: 12\n") << method;
        // The picture lies beside the text under the same name, with .png as its extension.
        EXPECT_EQ(testing_support::readFile(fs::path(textFile).replace_extension(".png").string()),
                  "picture bytes")
            << method;
    }
    EXPECT_NE(child("host.toast"), nullptr);
}

TEST_F(DesktopActivityTest, EverySharedPostKeepsItsOwnFiles) {
    for (int i = 0; i < 3; ++i)
        platform::Activity::callStaticMethod("shareActivity", kShare, {std::to_string(i), std::string("")});
    // A set is used because directory order is not fixed. Three calls in quick succession must not
    // overwrite each other, and an extra file made for the empty picture path would add an entry
    // that breaks the comparison.
    std::set<std::string> texts;
    for (const auto& entry : fs::directory_iterator(state.writable() + "shared"))
        texts.insert(testing_support::readFile(entry.path()));
    EXPECT_EQ(texts, (std::set<std::string>{"0\n", "1\n", "2\n"}));
}

TEST_F(DesktopActivityTest, AdCallsAreRecordedAndNothingIsDrawn) {
    const std::size_t children = eng::Director::getInstance()->getRunningScene()->getChildrenCount();
    for (const char* method : {"showAd", "loadLargeAd", "showLargeAd", "hideAd", "showAd"}) {
        platform::Activity::callStaticMethod(method, "()V");
    }
    const host::DesktopActivity::AdRequests& ads = activity->adRequests();
    // The last call is a show, so the banner ends visible; the list holds two shows and one hide.
    EXPECT_TRUE(ads.bannerVisible);
    EXPECT_EQ(ads.bannerShows, 2);
    EXPECT_EQ(ads.bannerHides, 1);
    EXPECT_EQ(ads.largeAdLoads, 1);
    EXPECT_EQ(ads.largeAdShows, 1);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getChildrenCount(), children);
}

TEST_F(DesktopActivityTest, LoggedOnlyMethodsExist) {
    for (const char* method : {"gameServicesSignIn", "rateApp", "inviteFriendGooglePlus"}) {
        // The call returns true only when a method with this name and signature is in the table,
        // so this checks that each one is defined.
        EXPECT_TRUE(platform::Activity::callStaticMethod(method, "()V")) << method;
    }
}

} // namespace
