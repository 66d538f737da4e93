/*
 * Takes the game from launch to its splash scene and saves the global state on the way to the
 * background and at teardown. The launch first makes sure of a view, then picks the design
 * resolution, starts the platform services, schedules the sound preloads and seeds the generator;
 * the first scene is created last, when all of that is in place.
 */
#include "app/game_application.h"

#include <ctime>

#include "app/app_helper.h"
#include "app/launch_options.h"
#include "app/launch_tables.h"
#include "app/social_setup.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/time/scheduler.h"
#include "platform/app_manager.h"
#include "screens/splash_scene.h"
#include "state/global.h"
#include "state/lib.h"
#include "state/random.h"

namespace com::zelbo::glyphfury {
namespace {
void ensureView(eng::Director* director) {
    // A view the director already has is kept, so the frame size of the launch options reaches
    // only a view created here.
    if (director->getView()) return;
    eng::View* view = eng::View::create(GameApplication::kWindowTitle);
    if (!view) return;
    const eng::Size frame = launchOptions().frameSize;
    if (frame.width > 0 && frame.height > 0) view->setFrameSize(frame);
    director->setView(view);
}

// Opening the sound device takes from a few to a hundred milliseconds and the splash
// plays no sound: the preloads wait until the first frame is on screen, in the second.
constexpr const char* kPreloadKey = "preloadSounds";

void preloadSounds(float) {
    Lib* lib = Lib::shared();
    lib->preloadEffect("sounds/button.wav");
    lib->preloadEffect("sounds/gameover.wav");
    lib->preloadEffect("sounds/slashed.wav");
    lib->preloadMusic("sounds/background.mp3");
}

// A timer scheduled in a frame fires from the next one on.
void preloadSoundsAfterTheFirstFrame(const void* owner) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    // The first one-shot timer does nothing but schedule the second, which loads the sounds a
    // frame later. Both use the same owner and key, so a single unschedule covers whichever is
    // pending.
    scheduler->schedule(
        owner, kPreloadKey,
        [scheduler, owner](float) { scheduler->schedule(owner, kPreloadKey, preloadSounds, 0.0f, 0, 0.0f, false); },
        0.0f, 0, 0.0f, false);
}

void chooseDesignResolution() {
    AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios(launchDesignSizes());
    AppHelper::getInstance()->setDesignResolutionDirectories(launchDirectories());
}
} // namespace

GameApplication::~GameApplication() {
    // The game may end within its first frames, with a preload still pending under this object's
    // address.
    eng::Director::getInstance()->getScheduler()->unschedule(this, kPreloadKey);
    Global::getInstance()->saveValues();
}

bool GameApplication::applicationDidFinishLaunching() {
    configureSocialService();

    eng::Director* director = eng::Director::getInstance();
    ensureView(director);
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    chooseDesignResolution();

    AppManager::loginGameCenter();
    AppManager::gameOverCount = 0;
    AppManager::loadLargeAdmob();

    preloadSoundsAfterTheFirstFrame(this);

    // The optional is tested for presence, so a given seed of 0 counts. Seeding comes before the
    // splash is created, so that whatever a scene draws follows the seed.
    seedRandom(launchOptions().seed.value_or(static_cast<long>(std::time(nullptr))));

    director->runWithScene(SplashScene::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    // A system may end a program in the background without running its destructors, so the save
    // cannot wait for teardown.
    Global::getInstance()->saveValues();
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
}

} // namespace com::zelbo::glyphfury
