/*
 * Stands up the game's process-wide singletons around a headless engine, in the order they depend
 * on each other, so that a test can show a scene and inspect it. The constructor goes from engine
 * to files, settings, sheets, services and globals, and ends by hooking the audio observer. That
 * observer fills the two sound lists which countEffect() and clearSounds() work on. The destructor
 * unhooks what points into this object before it takes the engine down.
 */
#include "tests/support/game_world.h"

#include <algorithm>
#include <filesystem>

#include "app/app_helper.h"
#include "app/launch_tables.h"
#include "app/social_setup.h"
#include "engine/files/files.h"
#include "engine/render/image.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "host/desktop/ad_service.h"
#include "host/desktop/social_service.h"
#include "platform/ad_service.h"
#include "platform/social_service.h"
#include "screens/menu_scene.h"
#include "state/global.h"
#include "state/random.h"

namespace testing_support {

GameWorld::GameWorld(eng::Size frame, long seed, const std::string& name, Drawing drawing) {
    _engine = std::make_unique<HeadlessEngine>(frame, frame, eng::ResolutionPolicy::FixedWidth, drawing);
    _dataFolder = HeadlessEngine::scratchFolder(name);

    eng::Files* files = eng::Files::getInstance();
    files->setResourceRoot(TEST_RESOURCES);
    files->setWritablePath(_dataFolder);
    // The launch's own choice of design size and folders for this frame.
    com::zelbo::AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios(
        com::zelbo::glyphfury::launchDesignSizes());
    com::zelbo::AppHelper::getInstance()->setDesignResolutionDirectories(
        com::zelbo::glyphfury::launchDirectories());

    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // The store is a singleton that may still hold an earlier world's file, so it is closed before
    // it opens the one in this world's folder.
    store->close();
    store->open(_dataFolder + "settings.sqlite");

    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // Sheets are named without a folder, so the resource root and directories must be set by now.
    // They are loaded for each world because the engine's destructor empties the frame cache.
    for (const char* sheet :
         {"key.plist", "enemy.plist", "player.plist", "images.plist", "items.plist", "enemy_slashed.plist"}) {
        frames->addSpriteFramesWithFile(sheet);
    }

    // The desktop's services, as the program installs them.
    platform::AdService::setCurrent(host::DesktopAdService::getInstance());
    platform::SocialService::setCurrent(host::DesktopSocialService::getInstance());
    host::DesktopSocialService::getInstance()->reset();
    com::zelbo::glyphfury::configureSocialService();
    com::zelbo::glyphfury::seedRandom(seed);
    com::zelbo::glyphfury::Global::getInstance()->setValues();
    // These globals outlive a world. Without the reset, a pending reward from one test would carry
    // into the next.
    com::zelbo::glyphfury::flag = false;
    com::zelbo::glyphfury::rewardPending = false;
    com::zelbo::glyphfury::rewardAmount = 0;
    com::zelbo::glyphfury::rewardTicks = 0;

    // The callback captures this, so it must not outlive the object. Event kinds other than the
    // two tested here are not recorded.
    eng::Audio::getInstance()->setObserver([this](const eng::AudioEvent& event) {
        if (event.kind == eng::AudioEvent::Kind::PlayEffect) _effects.push_back(event.file);
        if (event.kind == eng::AudioEvent::Kind::PlayMusic) _music.push_back(event.file);
    });
}

GameWorld::~GameWorld() {
    eng::Audio::getInstance()->setObserver(nullptr);
    platform::AdService::setCurrent(nullptr);
    platform::SocialService::setCurrent(nullptr);
    // The engine goes while the settings store is still open, so nodes freed by its teardown can
    // still reach the store; the store closes last.
    _engine.reset();
    eng::SettingsStore::getInstance()->close();
}

void GameWorld::show(eng::Scene* scene) {
    eng::Director* director = eng::Director::getInstance();
    // The first scene of a world has nothing to replace and has to start the director instead.
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    _engine->step(1);
}

// Compares whole strings, so the name must be spelled exactly as it was passed to the audio
// engine. A file not played since the last clearSounds() gives 0.
int GameWorld::countEffect(const std::string& file) const {
    return static_cast<int>(std::count(_effects.begin(), _effects.end(), file));
}

void GameWorld::clearSounds() {
    _effects.clear();
    _music.clear();
}

void GameWorld::saveScreenshot(const std::string& name) {
    // Screenshots go beside the scratch root, not in it: a root of build/scratch gives
    // build/screenshots. They therefore survive the emptying of scratch folders.
    const std::filesystem::path folder =
        std::filesystem::path(TEST_SCRATCH_ROOT).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    eng::saveImagePng(_engine->capture(), (folder / (name + ".png")).string());
}

} // namespace testing_support
