/*
 * Shows a symbol's picture with a hand tracing its stroke over and over, and runs a countdown that
 * ends in a start word. The screens share the layer's child list: each clears it before drawing,
 * so one replaces another. The countdown is an action sequence on the layer itself, not on a
 * child, so clearing the children between steps does not remove its target.
 */
#include "game/tutorial_layer.h"

#include <vector>

#include "content/symbol_paths.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/move_to.h"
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

void TutorialLayer::drawShape(const std::string& symbol, float seconds) {
    removeAllChildren();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float width = visible.width, height = visible.height;

    // Midway between the score label's centre and the top edge: clear of the score below and
    // of the coin counter in the corner.
    eng::Label* title = eng::Label::createWithTTF(LanguageManager::getString("tutorial"),
                                                  "fonts/UTM AMERICAN SANS_0.TTF", 50);
    if (title) {
        title->setSystemFontSize(width > 640 ? 100 : 50);
        title->setTextColor(eng::Color4B{255, 0, 0, 255});
        title->setPosition(width * 0.5f, height * 0.9f);
        addChild(title);
    }

    const content::SymbolPath* stroke = content::findSymbolPath(symbol);
    // The title is already on the layer here, so an unknown symbol leaves it showing alone.
    if (!stroke) return;
    eng::Sprite* shape = eng::Sprite::createWithSpriteFrameName(stroke->frame);
    if (!shape) return;
    constexpr float kScale = 2.0f;
    shape->setScale(kScale);
    shape->setPosition(width * 0.5f, height * 0.5f);
    addChild(shape);

    // The hand's fingertip runs along the stroke where the picture draws it, at an even speed.
    const eng::Vec2 at = shape->getPosition();
    const eng::Size size = shape->getContentSize();
    // Screen units per phone unit of the picture (the tablet art is baked larger).
    const double unitX = static_cast<double>(kScale * size.width) / content::symbolFrameWidth;
    // If the frame were 200 high and symbolFrameHeight 100, one unit would be 2 * 200 / 100 = 4 on
    // screen.
    const double unitY = static_cast<double>(kScale * size.height) / content::symbolFrameHeight;
    std::vector<eng::Vec2> points;
    // Path points are offsets from the sprite's position, as fractions of symbolPathSize; y is
    // also shifted by symbolBadgeCentre before scaling.
    for (const DollarRecognizer::Point2D& p : stroke->points) {
        points.emplace_back(
            at.x + static_cast<float>(p.x * content::symbolPathSize * unitX),
            at.y + static_cast<float>((content::symbolBadgeCentre + p.y * content::symbolPathSize) * unitY));
    }
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += points[i].distance(points[i - 1]);
    // The length is 0 for no points, a single point or points that all coincide. Leaving here
    // keeps front() off an empty list and the division below off zero.
    if (length <= 0) return;

    eng::Sprite* hand = eng::Sprite::createWithSpriteFrameName("img-hand.png");
    if (!hand) return;
    addChild(hand);
    // Placing the hand is part of the repeated sequence, so every round jumps back to the stroke's
    // start.
    std::vector<eng::FiniteTimeAction*> steps{eng::Place::create(points.front())};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Each piece gets its share of the time by length: with 4 seconds and a length of 200, a
        // piece of 50 takes 1 second.
        steps.push_back(eng::MoveTo::create(seconds * points[i].distance(points[i - 1]) / length, points[i]));
    }
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));
}

// About a second for each straight part of the shape.
void TutorialLayer::drawV() { drawShape("V", 2); }
void TutorialLayer::drawW() { drawShape("W", 4); }
void TutorialLayer::drawM() { drawShape("M", 4); }

// Adds its label without clearing, so callers empty the layer first or the texts would overlap.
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
    // The step is captured by value because the closure runs after this function has returned.
    auto call = [this](void (TutorialLayer::*step)()) { return eng::Call::create([this, step] { (this->*step)(); }); };
    // "3" shows at 0 seconds, "2" at 1, "1" at 2 and the start word at 3; at 4 the layer is
    // emptied but stays in the scene.
    runAction(eng::Sequence::create({call(&TutorialLayer::drawThree), eng::Delay::create(1.0f),
                                     call(&TutorialLayer::hideStart), call(&TutorialLayer::drawTwo),
                                     eng::Delay::create(1.0f), call(&TutorialLayer::hideStart),
                                     call(&TutorialLayer::drawOne), eng::Delay::create(1.0f),
                                     call(&TutorialLayer::hideStart), call(&TutorialLayer::drawStart),
                                     eng::Delay::create(1.0f), call(&TutorialLayer::hideStart)}));
}

} // namespace com::zelbo::glyphfury
