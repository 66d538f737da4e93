/*
 * Checks both directions of the bridge between the game and its host: AppManager operations going
 * out as host method calls, and native callbacks coming back to a delegate or listener.
 * RecordingHost keeps each outgoing call with its name, signature and arguments, so a test can
 * compare it as a whole. The game-over count, the video delegate, the helper's listener and the
 * method table are shared by the whole process, so a test must not rely on what an earlier one
 * left there. Screen captures also need a running scene and a writable folder.
 */
#include "platform/app_manager.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/google_plus_helper.h"
#include "platform/native_callbacks.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"
#include "tests/support/recording_host.h"

namespace {
using testing_support::HostCall;
using testing_support::RecordingHost;
namespace fs = std::filesystem;

const char* kVoid = "()V";
const char* kShare = "(Ljava/lang/String;Ljava/lang/String;)V";

struct OperationCase {
    const char* name;
    std::function<void()> operation;
    HostCall expected;
};

TEST(AppManager, EveryOperationReachesItsHostMethod) {
    RecordingHost recorder;
    // loadLargeAdmob() depends on this count; zero is a multiple of three, so its case below does
    // make its call.
    AppManager::gameOverCount = 0;
    // The arguments do not always go through as given: sendScore takes score then id but passes id
    // then score, while showLeaderboard drops its id and showAd its position.
    const OperationCase cases[] = {
        {"loginGameCenter", [] { AppManager::loginGameCenter(); }, {"gameServicesSignIn", kVoid, {}}},
        {"rate", [] { AppManager::rate(); }, {"rateApp", kVoid, {}}},
        {"showLeaderboard passes no id",
         [] { AppManager::showLeaderboard("thornel_highscore"); },
         {"showLeaderboards", kVoid, {}}},
        {"sendScore passes id then score",
         [] { AppManager::sendScore(57, "board"); },
         {"updateTopScoreLeaderboard", "(Ljava/lang/String;I)V", {std::string("board"), 57}}},
        {"showAd", [] { AppManager::showAd(AdmobPosition::Bottom); }, {"showAd", kVoid, {}}},
        {"hideAd", [] { AppManager::hideAd(); }, {"hideAd", kVoid, {}}},
        {"showLargeAdmob", [] { AppManager::showLargeAdmob(); }, {"showLargeAd", kVoid, {}}},
        {"loadLargeAdmob", [] { AppManager::loadLargeAdmob(); }, {"loadLargeAd", kVoid, {}}},
        {"share",
         [] { AppManager::share("text", "/p.png"); },
         {"shareActivity", kShare, {std::string("text"), std::string("/p.png")}}},
        {"shareFacebook",
         [] { AppManager::shareFacebook("f", "/f.png"); },
         {"shareFacebook", kShare, {std::string("f"), std::string("/f.png")}}},
        {"shareTwitter",
         [] { AppManager::shareTwitter("t", "/t.png"); },
         {"shareTwitter", kShare, {std::string("t"), std::string("/t.png")}}},
        {"inviteFriend",
         [] { com::zelbo::glyphfury::GooglePlusHelper::getInstance()->inviteFriend(); },
         {"inviteFriendGooglePlus", kVoid, {}}},
    };
    for (const OperationCase& c : cases) {
        recorder.clear();
        c.operation();
        // With the recorder cleared before each case, a count of one also catches an operation
        // that calls the host twice.
        ASSERT_EQ(recorder.calls().size(), 1u) << c.name;
        EXPECT_EQ(recorder.calls()[0], c.expected) << c.name;
    }
}

TEST(AppManager, AbsentMethodsDoNothing) {
    // With no table installed, the calls have nothing to reach and must simply return.
    platform::Activity::setMethods(nullptr);
    AppManager::loginGameCenter();
    AppManager::sendScore(1, "");
    AppManager::share("a", "b");

    // A method of the same name but another signature is not the one asked for.
    auto table = std::make_shared<platform::MethodTable>();
    int calls = 0;
    table->define("updateTopScoreLeaderboard", "(I)V", [&calls](const platform::Arguments&) { ++calls; });
    table->define("showAd", "(I)V", [&calls](const platform::Arguments&) { ++calls; });
    platform::Activity::setMethods(table);
    AppManager::sendScore(1, "");
    AppManager::showAd(AdmobPosition::Top);
    // No method of this name is in the table under any signature.
    AppManager::rate();
    EXPECT_EQ(calls, 0);
    platform::Activity::setMethods(nullptr);
}

TEST(AppManager, MethodsAreLookedUpAtEachCall) {
    RecordingHost first;
    AppManager::rate();
    {
        // The second recorder takes the first one's place while it exists.
        RecordingHost second;
        AppManager::rate();
        EXPECT_EQ(second.calls().size(), 1u);
    }
    AppManager::rate();
    // The first recorder is not put back when the second goes, so the last rate() reaches neither
    // and its count stays at one.
    EXPECT_EQ(first.calls().size(), 1u);
}

TEST(AppManager, LoadLargeAdmobOnlyOnMultiplesOfThree) {
    RecordingHost recorder;
    std::vector<std::uint32_t> loadedAt;
    for (std::uint32_t count = 0; count <= 9; ++count) {
        AppManager::gameOverCount = count;
        recorder.clear();
        AppManager::loadLargeAdmob();
        if (!recorder.calls().empty()) loadedAt.push_back(count);
    }
    // Of the counts 0 to 9, those that leave no remainder when divided by three load an ad, zero
    // included.
    EXPECT_EQ(loadedAt, (std::vector<std::uint32_t>{0, 3, 6, 9}));
    AppManager::gameOverCount = 0xffffffffu; // 4294967295 is a multiple of 3
    // The count must be treated as unsigned: read as a signed 32-bit number it would be -1, which
    // leaves a remainder, and no ad would load.
    recorder.clear();
    AppManager::loadLargeAdmob();
    EXPECT_EQ(recorder.calls().size(), 1u);
    AppManager::gameOverCount = 0;
}

// The fixture is itself the delegate and the listener, so a callback that gets through shows up as
// a raised counter.
class BridgeCallbacks : public testing::Test,
                        public com::zelbo::glyphfury::ShowVideoDelegate,
                        public com::zelbo::glyphfury::GooglePlusHelperDelegate {
protected:
    void ReceiveOnSuccess() override { ++videos; }
    void onInviteFriendSuccess() override { ++invites; }
    // Both pointers may refer to this fixture, which is destroyed after the test, so they must be
    // cleared before then.
    void TearDown() override {
        AppManager::showVideoDelegate = nullptr;
        com::zelbo::glyphfury::GooglePlusHelper::getInstance()->listener = nullptr;
    }

    testing_support::FreshState state{"bridge_callbacks"};
    int videos = 0;
    int invites = 0;
};

TEST_F(BridgeCallbacks, WatchedVideoReachesTheDelegate) {
    // Without a delegate the callback still writes its log line and returns without calling
    // anyone.
    com::zelbo::glyphfury::onShowVideoSuccess();
    EXPECT_EQ(videos, 0);
    EXPECT_TRUE(state.logged("jni call onShowVideoSuccess"));
    AppManager::showVideoDelegate = this;
    com::zelbo::glyphfury::onShowVideoSuccess();
    EXPECT_EQ(videos, 1);
}

TEST_F(BridgeCallbacks, AcceptedInvitationReachesTheListener) {
    com::zelbo::glyphfury::onInvitedSuccess();
    EXPECT_EQ(invites, 0);
    EXPECT_TRUE(state.logged("onSuccess"));
    // The listener is read when the callback runs, so setting it between two calls is enough for
    // the second to arrive.
    com::zelbo::glyphfury::GooglePlusHelper::getInstance()->listener = this;
    com::zelbo::glyphfury::onInvitedSuccess();
    EXPECT_EQ(invites, 1);
}

class BridgeCaptures : public testing::Test {
protected:
    void SetUp() override {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        engine.step();
    }

    testing_support::HeadlessEngine engine{{320, 568}};
    testing_support::FreshState state{"bridge_captures"};
};

TEST_F(BridgeCaptures, ScreenShotSavesThePngInTheWritableFolder) {
    AppManager::screenShot("shot.png");
    EXPECT_TRUE(state.logged("save screenshot success!"));
    EXPECT_TRUE(fs::exists(state.writable() + "shot.png"));
}

TEST_F(BridgeCaptures, ScreenShotWithoutASceneFails) {
    // Takes away the running scene that SetUp made, so there is nothing to draw.
    eng::Director::getInstance()->reset();
    AppManager::screenShot("shot.png");
    EXPECT_TRUE(state.logged("save screenshot failed!"));
}

TEST_F(BridgeCaptures, CaptureSharesImagePngWithAnEmptyText) {
    RecordingHost recorder;
    AppManager::capture();
    // The share is checked after a step, which gives the capture a frame in which to finish.
    engine.step();
    ASSERT_EQ(recorder.calls().size(), 1u);
    const HostCall& call = recorder.calls()[0];
    EXPECT_EQ(call.name, "shareActivity");
    // std::get throws if the argument is of another kind, so this also checks that the text is
    // passed as a string.
    EXPECT_EQ(std::get<std::string>(call.arguments[0]), "");
    const std::string path = std::get<std::string>(call.arguments[1]);
    EXPECT_EQ(fs::path(path).filename(), "image.png");
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(BridgeCaptures, FailedCaptureSharesNothing) {
    RecordingHost recorder;
    // The writable folder cannot be made: a file stands where it should be.
    const std::string blocker = state.folder() + "blocker";
    std::ofstream(blocker) << "x";
    // The path runs through blocker, which is a regular file, so no folder can be created beneath
    // it.
    eng::Files::getInstance()->setWritablePath(blocker + "/data");
    AppManager::capture();
    // The engine is stepped as in the successful case, so a share that came a frame late would
    // still be recorded.
    engine.step();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(state.logged("Capture screen failed."));
}

} // namespace
