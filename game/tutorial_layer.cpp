#include "game/tutorial_layer.h"

#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/move_by.h"
#include "engine/actions/place.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/sequence.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "state/language_manager.h"

namespace com::zelbo::glyphfury {

TutorialLayer* TutorialLayer::createScene() { return create(); }

TutorialLayer* TutorialLayer::create() { return eng::createAutoreleased<TutorialLayer>(); }

bool TutorialLayer::init() { return Layer::init(); }

void TutorialLayer::drawShape(const std::string& frame, const std::vector<HandMove>& moves) {
    removeAllChildren();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float width = visible.width, height = visible.height;

    eng::Label* title = eng::Label::createWithTTF(LanguageManager::getString("tutorial"),
                                                  "fonts/UTM AMERICAN SANS_0.TTF", 50);
    if (title) {
        title->setSystemFontSize(width > 640 ? 100 : 50);
        title->setTextColor(eng::Color4B{255, 0, 0, 255});
        title->setPosition(width * 0.5f, height / 1.25f);
        addChild(title);
    }

    eng::Sprite* shape = eng::Sprite::createWithSpriteFrameName(frame);
    if (!shape) return;
    shape->setScale(2.0f);
    shape->setPosition(width * 0.5f, height * 0.5f);
    addChild(shape);
    const eng::Vec2 at = shape->getPosition();
    const eng::Size size = shape->getContentSize();

    eng::Sprite* hand = eng::Sprite::createWithSpriteFrameName("img-hand.png");
    if (!hand) return;
    addChild(hand);
    std::vector<eng::FiniteTimeAction*> steps{eng::Place::create(eng::Vec2(at.x, at.y - size.height))};
    for (const HandMove& move : moves) {
        steps.push_back(eng::MoveBy::create(1.0f, eng::Vec2(size.width * move.dx, size.height * move.dy)));
    }
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));
}

void TutorialLayer::drawV() { drawShape("v.png", {{0.5f, -1}, {0.5f, 1}}); }
void TutorialLayer::drawW() { drawShape("w.png", {{0, -1}, {0.5f, 1}, {0.5f, -1}, {0, 1}}); }
void TutorialLayer::drawM() { drawShape("m.png", {{0, 1}, {0.5f, -1}, {0.5f, 1}, {0, -1}}); }

void TutorialLayer::drawCounter(const std::string& text) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Label* label =
        eng::Label::createWithSystemFont(text, "fonts/Marker Felt.ttf", visible.width > 640 ? 300 : 150);
    if (!label) return;
    label->setTextColor(eng::Color4B{255, 127, 0, 255});
    label->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    addChild(label);
}

void TutorialLayer::drawThree() {
    removeAllChildren();
    drawCounter("3");
}

void TutorialLayer::drawTwo() {
    removeAllChildren();
    drawCounter("2");
}

void TutorialLayer::drawOne() {
    removeAllChildren();
    drawCounter("1");
}

void TutorialLayer::drawStart() {
    removeAllChildren();
    drawCounter(LanguageManager::getString("start"));
}

void TutorialLayer::hideStart() { removeAllChildren(); }

void TutorialLayer::endTutorial() {
    auto call = [this](void (TutorialLayer::*step)()) { return eng::Call::create([this, step] { (this->*step)(); }); };
    runAction(eng::Sequence::create({call(&TutorialLayer::drawThree), eng::Delay::create(1.0f),
                                     call(&TutorialLayer::hideStart), call(&TutorialLayer::drawTwo),
                                     eng::Delay::create(1.0f), call(&TutorialLayer::hideStart),
                                     call(&TutorialLayer::drawOne), eng::Delay::create(1.0f),
                                     call(&TutorialLayer::hideStart), call(&TutorialLayer::drawStart),
                                     eng::Delay::create(1.0f), call(&TutorialLayer::hideStart)}));
}

} // namespace com::zelbo::glyphfury
