/*
 * Takes GameApplication through launch, the first frames, a spell in the background and teardown,
 * on a headless engine. The fixture swaps the host methods for recorders and watches the audio
 * requests, and both write into one timeline, so a single comparison checks which calls were made
 * and in what order. Each entry also notes the state at that moment: whether a scene was running
 * and whether the Google provider was configured. Launch options, host methods, the audio observer
 * and the social service are shared by the whole process, so they are set before each test and put
 * back after it.
 */
#include "app/game_application.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/launch_options.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/files.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"
#include "host/desktop/social_service.h"
#include "platform/activity.h"
#include "platform/app_manager.h"
#include "platform/social_service.h"
#include "screens/splash_scene.h"
#include "state/global.h"
#include "state/random.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"

namespace {
using com::zelbo::glyphfury::GameApplication;
using com::zelbo::glyphfury::Global;
using com::zelbo::glyphfury::launchOptions;
using com::zelbo::glyphfury::SplashScene;
using Timeline = std::vector<std::string>;

// The splash is a child of the running scene and not the scene itself, so the children are
// searched by type. No running scene counts as no splash.
bool hasSplash() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (eng::Node* child : scene->getChildren())
        if (dynamic_cast<SplashScene*>(child)) return true;
    return false;
}

class LaunchTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* sound :
             {"sounds/button.wav", "sounds/gameover.wav", "sounds/slashed.wav", "sounds/background.mp3"}) {
            state.addResource(sound);
        }
        // Some tests set a seed or a frame size here, which must not reach the next launch.
        launchOptions() = {};
        host::DesktopSocialService::getInstance()->reset();
        platform::SocialService::setCurrent(host::DesktopSocialService::getInstance());
        host::DesktopSocialService::getInstance()->setDelay(0.0f);
        // One timeline for host calls and sound requests, each noting whether a scene already runs.
        auto table = std::make_shared<platform::MethodTable>();
        // Each host method gets the same kind of recorder, so an unexpected call shows up as an
        // extra entry in the timeline.
        for (const platform::HostMethod& method : platform::kHostMethods) {
            table->define(method, [this, n = std::string(method.name)](const platform::Arguments&) {
                note("host " + n);
            });
        }
        platform::Activity::setMethods(table);
        // Like the recorders above, the observer captures this fixture, which is why TearDown has
        // to detach both before the fixture is destroyed.
        eng::Audio::getInstance()->setObserver(
            [this](const eng::AudioEvent& event) { note("sound " + event.file); });
    }
    void TearDown() override {
        eng::Audio::getInstance()->setObserver(nullptr);
        platform::Activity::setMethods(nullptr);
        host::DesktopSocialService::getInstance()->reset();
        platform::SocialService::setCurrent(nullptr);
        launchOptions() = {};
    }

    // The entry is stored first and then extended in place. An entry without a suffix therefore
    // says something too: no scene was running yet and the social service was already configured.
    void note(const std::string& what) {
        timeline.push_back(what);
        if (eng::Director::getInstance()->getRunningScene()) timeline.back() += " (after the splash)";
        if (!host::DesktopSocialService::getInstance()->isConfigured(platform::Provider::Google))
            timeline.back() += " (before the social service)";
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // state and the timeline and outlasts both.
    testing_support::HeadlessEngine engine{{800, 1280}};
    testing_support::FreshState state{"launch"};
    Timeline timeline;
};

TEST_F(LaunchTest, LaunchRunsItsStepsInOrder) {
    // A non-zero count makes the reset during launch visible.
    AppManager::gameOverCount = 7;
    GameApplication application;
    ASSERT_TRUE(application.launch());
    // The bare names also check the order of the steps: both calls come after the social service
    // is configured and before the splash runs.
    EXPECT_EQ(timeline, (Timeline{"host gameServicesSignIn", "host loadLargeAd"}));
    EXPECT_EQ(AppManager::gameOverCount, 0u);
    EXPECT_TRUE(hasSplash());
}

// Opening the sound device could hold the first frame back by a tenth of a second.
TEST_F(LaunchTest, SoundsArePreloadedOnceTheFirstFrameIsShown) {
    GameApplication application;
    ASSERT_TRUE(application.launch());
    // One frame must pass without any sound request; the requests arrive with the second frame.
    engine.step(1);
    EXPECT_EQ(timeline, (Timeline{"host gameServicesSignIn", "host loadLargeAd"})) << "not in the first frame";
    engine.step(1);
    EXPECT_EQ(timeline, (Timeline{"host gameServicesSignIn", "host loadLargeAd",
                                  "sound sounds/button.wav (after the splash)",
                                  "sound sounds/gameover.wav (after the splash)",
                                  "sound sounds/slashed.wav (after the splash)",
                                  "sound sounds/background.mp3 (after the splash)"}));
    // Further frames must add nothing: two host calls and four sounds remain six entries.
    engine.step(5);
    EXPECT_EQ(timeline.size(), 6u) << "once";
}

TEST_F(LaunchTest, LaunchConfiguresTheSocialServicesThreeProviders) {
    GameApplication application;
    application.launch();
    host::DesktopSocialService* social = host::DesktopSocialService::getInstance();
    EXPECT_TRUE(social->isInitialized());
    EXPECT_EQ(social->providerSettings(platform::Provider::Facebook).at("permissions").asString(),
              "user_friends,public_profile");
    const eng::ValueMap twitter = social->providerSettings(platform::Provider::Twitter);
    // Each count is 0 or 1, so a sum of 2 means that both keys are present. The values themselves
    // are not checked.
    EXPECT_EQ(twitter.count("consumerKey") + twitter.count("consumerSecret"), 2u);
    EXPECT_EQ(social->providerSettings(platform::Provider::Google).count("clientId"), 1u);
}

TEST_F(LaunchTest, LaunchFitsTheScreenAndSetsTheFrameRate) {
    eng::Director* director = eng::Director::getInstance();
    // Switched on beforehand, so that the launch has something to turn off.
    director->setDisplayStats(true);
    GameApplication application;
    application.launch();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    // The scale is 800 / 640 = 1.25, and 1280 / 1.25 = 1024.
    EXPECT_EQ(engine.view()->getDesignResolutionSize(), eng::Size(640, 1024));
    EXPECT_EQ(eng::Files::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"iphone6plus", "iphone6", "iphone5", "iphonehd", "iphone"}));
}

TEST_F(LaunchTest, AnExistingWindowStaysAndNoSecondIsMade) {
    // The fixture's engine has already created this view, so the launch must adopt it and leave
    // its frame size alone.
    eng::View* before = engine.view();
    GameApplication application;
    application.launch();
    EXPECT_EQ(eng::Director::getInstance()->getView(), before);
    EXPECT_EQ(before->getFrameSize(), eng::Size(800, 1280));
}

TEST_F(LaunchTest, WithoutAWindowTheLaunchOpensOneForTheEmulatedScreen) {
    // Without a view in the director the launch has to create one itself, from the default
    // configuration set below.
    eng::Director::getInstance()->setView(nullptr);
    eng::BackendConfig config;
    config.headless = true;
    // The window is half the emulated screen in each direction. The frame size must come from the
    // launch options and the window's pixels from this configuration, so using one for the other
    // would fail below.
    config.width = 540;
    config.height = 960;
    eng::View::setDefaultConfig(config);
    launchOptions().frameSize = eng::Size(1080, 1920);
    GameApplication application;
    application.launch();
    eng::View* view = eng::Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), eng::Size(1080, 1920));
    EXPECT_EQ(view->getBackend().windowPixelSize(), eng::Size(540, 960));
    // The emulated frame decides: 1080 / 640 = 1.6875, and 1920 / 1.6875 = 1137.8 rounds up to
    // 1138.
    EXPECT_EQ(view->getDesignResolutionSize(), eng::Size(640, 1138));
}

TEST_F(LaunchTest, AGivenSeedMakesTheDrawsReproducible) {
    // The later seedRandom call uses the same number, so the two series can match only if the
    // launch applies the seed and leaves no other draws between seeding and the first one here.
    launchOptions().seed = 1234;
    std::vector<long> first, again;
    {
        GameApplication application;
        application.launch();
        for (int i = 0; i < 5; ++i)
            first.push_back(com::zelbo::glyphfury::nextRandom());
    }
    com::zelbo::glyphfury::seedRandom(1234);
    for (int i = 0; i < 5; ++i)
        again.push_back(com::zelbo::glyphfury::nextRandom());
    EXPECT_EQ(first, again);
    for (long draw : first)
        EXPECT_TRUE(draw >= 0 && draw < (1L << 31)) << draw;
}

TEST_F(LaunchTest, BackgroundStopsTheLoopAndSavesWithoutEndingTheRun) {
    GameApplication application;
    application.launch();
    // Thirty frames are half a second, so the splash's timer is still pending when the game goes
    // to the background.
    engine.step(30);
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* running = director->getRunningScene();
    Global* global = Global::getInstance();
    // Called before the fields are assigned, so the numbers expected in storage are the ones
    // written below.
    global->setValues();
    global->score = 9;
    global->bestScore = 12;
    global->coin = 345;
    global->fireCount = 2;
    // Drops the entries from the launch and preloading, so only calls caused by losing focus would
    // be left.
    timeline.clear();

    eng::InputEvent focusLost;
    focusLost.kind = eng::InputEvent::Kind::FocusLost;
    application.handleInput(focusLost);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(state.storedInteger("coin"), 345);
    EXPECT_EQ(state.storedInteger("bestScore"), 12);
    EXPECT_EQ(state.storedInteger("fireCount"), 2);
    EXPECT_TRUE(timeline.empty()); // the music is neither paused nor stopped

    // Nothing moves while in the background: the splash's timer keeps its time.
    engine.advance(5.0f);
    // If the five seconds had counted, the timer would have fired and would no longer be
    // scheduled.
    EXPECT_TRUE(running->getChildren()[0]->isScheduled("next"));

    eng::InputEvent focusGained;
    focusGained.kind = eng::InputEvent::Kind::FocusGained;
    application.handleInput(focusGained);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isEnding());
    EXPECT_EQ(director->getRunningScene(), running);
    // The score of the current run has to survive the pause in memory; it is not among the values
    // looked up in storage above.
    EXPECT_EQ(global->score, 9);
    // With the half second before the pause the splash has now run for 2.6 s, enough for its timer
    // to fire.
    engine.advance(2.1f);
    EXPECT_FALSE(running->getChildren()[0]->isScheduled("next"));
}

TEST_F(LaunchTest, TeardownSavesOnceMore) {
    {
        GameApplication application;
        application.launch();
        Global::getInstance()->setValues();
        // No focus event follows, so the value can reach storage only when the application is
        // destroyed at the end of this block; that is why the check stands outside it.
        Global::getInstance()->coin = 4321;
    }
    EXPECT_EQ(state.storedInteger("coin"), 4321);
}

} // namespace
