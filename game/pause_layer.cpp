#include "game/pause_layer.h"

#include <algorithm>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "screens/screen_helpers.h"
#include "state/language_manager.h"

namespace com::zelbo::glyphfury {

PauseLayer* PauseLayer::create(Choices choices) {
    auto* layer = new PauseLayer();
    layer->choices = std::move(choices);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PauseLayer::init() {
    if (!Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();

    // Under the buttons (which see a touch first), over everything behind: a touch that
    // misses the buttons goes nowhere.
    auto* listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (eng::Sprite* dim = eng::Sprite::create("panel-dim.png")) {
        const eng::Size size = dim->getContentSize();
        // A little past every edge, so that a shaken run never shows beside it.
        if (size.width > 0 && size.height > 0) {
            dim->setScale(std::max(visible.width, visible.height) * 1.2f / std::min(size.width, size.height));
        }
        const eng::Vec2 origin = director->getVisibleOrigin();
        dim->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
        addChild(dim);
    }
    eng::Node* root = eng::LayoutLoader::load("PauseLayer.csb");
    if (!root) return true;
    root->setContentSize(visible);
    eng::LayoutLoader::doLayout(root);
    addChild(root);
    setText(root, "textPaused", LanguageManager::getString("paused"));
    resumeButton = findChild<eng::Button>(root, "btnResume");
    restartButton = findChild<eng::Button>(root, "btnRestart");
    homeButton = findChild<eng::Button>(root, "btnHome");
    setText(resumeButton, "textResume", LanguageManager::getString("resume"));
    setText(restartButton, "textRestart", LanguageManager::getString("restart"));
    setText(homeButton, "textHome", LanguageManager::getString("home"));
    // The scene may be gone by the time a choice returns, so each reads its handler first.
    attachClick(resumeButton, [this] {
        if (auto choice = choices.resume) choice();
    });
    attachClick(restartButton, [this] {
        if (auto choice = choices.restart) choice();
    });
    attachClick(homeButton, [this] {
        if (auto choice = choices.home) choice();
    });
    return true;
}

} // namespace com::zelbo::glyphfury
