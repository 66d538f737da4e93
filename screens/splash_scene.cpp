/*
 * Shows a picture, waits, loads the sprite sheets and moves on to the menu by itself. init()
 * schedules loadSheets() once after 2.5 seconds; that starts a 1 second delay followed by
 * goToMenuScene(), whose slide takes 0.5 seconds, so the screen lasts about 4 seconds plus the
 * loading. The menu scene is created after the sheets were added, so its frames can be found in
 * the cache.
 */
#include "screens/splash_scene.h"

#include <iterator>

#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/sequence.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/menu_scene.h"

namespace com::zelbo::glyphfury {

eng::Scene* SplashScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (SplashScene* layer = create()) scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() {
    return eng::createAutoreleased<SplashScene>();
}

bool SplashScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // The picture is optional: without it the loading and the change of scene still go ahead.
    if (eng::Sprite* picture = eng::Sprite::create("bg_flash_scene.png")) {
        picture->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        addChild(picture);
    }
    scheduleOnce([this](float) { loadSheets(); }, kLoadDelay, "next");
    return true;
}

void SplashScene::loadSheets() {
    // All six in one go: their pictures are decoded side by side.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFiles({std::begin(kSheets), std::end(kSheets)});
    runAction(eng::Sequence::create(
        {eng::Delay::create(kMenuDelay), eng::Call::create([this] { goToMenuScene(); })}));
}

void SplashScene::goToMenuScene() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createSlideInFromTop(kTransitionSeconds, MenuScene::createScene()));
}

} // namespace com::zelbo::glyphfury
