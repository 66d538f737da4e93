/*
 * Plays rewarded videos on the desktop ad service under a headless engine and checks which
 * listener calls come, in which order and when. A recording listener turns each callback into a
 * line of text, so a test can compare a whole sequence with one list. The service is a singleton
 * that outlives a test, so the fixture sets listener, reward and length before each one and takes
 * the listener away afterwards. Tests move time on by stepping or advancing the engine, and find
 * the overlay by name in the running scene.
 */
#include "host/desktop/ad_service.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/scene.h"
#include "platform/ad_service_listener.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"

namespace {
using Notes = std::vector<std::string>;

class Recorder : public platform::AdServiceListener {
public:
    bool onChartboostShouldDisplay(const std::string& location) override {
        notes.push_back("shouldDisplay " + location);
        return allow;
    }
    void onChartboostDisplay(const std::string& location) override { notes.push_back("display " + location); }
    void onChartboostReward(const std::string& location, int reward) override {
        notes.push_back("reward " + location + " " + std::to_string(reward));
    }
    void onChartboostDismiss(const std::string& location) override {
        notes.push_back("dismiss " + location);
        // Clears the listener from inside its own callback, in the middle of the closing sequence;
        // the close note that normally follows must then stay out.
        if (leaveOnDismiss) host::DesktopAdService::getInstance()->setListener(nullptr);
    }
    void onChartboostClose(const std::string& location) override { notes.push_back("close " + location); }
    void onChartboostFailedToLoad(const std::string& location, platform::AdLoadError error) override {
        notes.push_back("failed " + location + (error == platform::AdLoadError::Busy ? " busy" : " other"));
    }

    Notes notes;
    bool allow = true;
    bool leaveOnDismiss = false;
};

class AdServiceTest : public testing::Test {
protected:
    // The scene has to run before a show, because overlay() searches the running scene. Reward and
    // length go back to the defaults because another test may have changed them on the shared
    // service.
    void SetUp() override {
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        engine.step();
        ads->setListener(&listener);
        ads->setRewardAmount(host::DesktopAdService::kDefaultReward);
        ads->setVideoSeconds(host::DesktopAdService::kDefaultVideoSeconds);
    }
    // The recorder dies with the fixture while the service lives on, so the service must not keep
    // this pointer.
    void TearDown() override { ads->setListener(nullptr); }

    eng::Node* overlay() const {
        return eng::Director::getInstance()->getRunningScene()->getChildByName(
            host::DesktopAdService::kOverlayName);
    }

    testing_support::HeadlessEngine engine{{640, 1136}};
    testing_support::FreshState state{"ad_service"};
    host::DesktopAdService* ads = host::DesktopAdService::getInstance();
    Recorder listener;
};

TEST_F(AdServiceTest, AVideoPlaysThenRewardsDismissesAndCloses) {
    ads->showRewardedVideo("Level Complete");
    EXPECT_EQ(listener.notes, (Notes{"shouldDisplay Level Complete", "display Level Complete"}));
    EXPECT_NE(overlay(), nullptr);
    EXPECT_TRUE(ads->isShowing());

    // The two advances lie on either side of the end: after 2.9 s nothing new is heard, and after
    // 3.1 s in total the whole closing sequence has come.
    engine.advance(2.9f);
    EXPECT_EQ(listener.notes.size(), 2u);
    EXPECT_NE(overlay(), nullptr);

    engine.advance(0.2f);
    EXPECT_EQ(listener.notes,
              (Notes{"shouldDisplay Level Complete", "display Level Complete", "reward Level Complete 10",
                     "dismiss Level Complete", "close Level Complete"}));
    EXPECT_FALSE(ads->isShowing());
    // isShowing() is already false here, but the overlay's removal from the scene is checked one
    // step later.
    engine.step();
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AdServiceTest, TheRewardAmountIsConfigurable) {
    ads->setRewardAmount(25);
    ads->setVideoSeconds(0.5f);
    ads->showRewardedVideo("Level Complete");
    engine.advance(0.6f);
    // Index 2 is the reward, after the shouldDisplay and display notes; 0.6 s is enough to pass
    // the 0.5 s length set above.
    EXPECT_EQ(listener.notes[2], "reward Level Complete 25");
}

TEST_F(AdServiceTest, ARefusedDisplayShowsNothing) {
    listener.allow = false;
    ads->showRewardedVideo("Level Complete");
    // Waits longer than a video lasts, so a reward or close sent in spite of the refusal would
    // still turn up in the notes.
    engine.advance(4.0f);
    EXPECT_EQ(listener.notes, (Notes{"shouldDisplay Level Complete"}));
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(AdServiceTest, ASecondShowWhilePlayingIsRefused) {
    ads->showRewardedVideo("Level Complete");
    ads->showRewardedVideo("Other");
    EXPECT_EQ(listener.notes.back(), "failed Other busy");
    // The refused request must leave the first video alone: it runs to its end and its close is
    // the last note.
    engine.advance(3.1f);
    EXPECT_EQ(listener.notes.back(), "close Level Complete");
}

TEST_F(AdServiceTest, AListenerLeavingMidwayHearsNoMore) {
    listener.leaveOnDismiss = true;
    ads->showRewardedVideo("Level Complete");
    engine.advance(3.1f);
    EXPECT_EQ(listener.notes.back(), "dismiss Level Complete");

    listener.notes.clear();
    ads->setListener(nullptr);
    ads->showRewardedVideo("Level Complete");
    // With no listener there is nobody to ask for permission, and the video is shown all the same.
    EXPECT_NE(overlay(), nullptr);
    engine.advance(3.1f);
    EXPECT_TRUE(listener.notes.empty());
}

TEST_F(AdServiceTest, TheVideoKeepsTheDirectorsTime) {
    ads->showRewardedVideo("Level Complete");
    eng::Director::getInstance()->stopAnimation();
    // Ten seconds is over three times the video's length, yet none of it counts while the director
    // is stopped; the later 3.1 s are what end the video.
    engine.advance(10.0f);
    EXPECT_TRUE(ads->isShowing());
    eng::Director::getInstance()->startAnimation();
    engine.advance(3.1f);
    EXPECT_FALSE(ads->isShowing());
}

TEST_F(AdServiceTest, TheVideoCoversTheGame) {
    int heard = 0;
    eng::TouchListener* touches = eng::TouchListener::create();
    touches->onTouchBegan = [&heard](eng::Touch*, eng::Event*) {
        ++heard;
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    ads->showRewardedVideo("Level Complete");
    engine.tap({320, 568});
    // The overlay has to take the touch before this listener gets it, so the count stays at zero.
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(ads->isShowing()); // a tap does not skip it
}

} // namespace
