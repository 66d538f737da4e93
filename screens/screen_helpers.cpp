/*
 * Adds the shared background and wires widgets found in a loaded layout. A null widget, caption or
 * callback is skipped, so callers can pass the result of a failed look-up straight on.
 * attachPressedLook() follows the touch phases and leaves any sound to its callback, while
 * attachClick() plays the click sound itself.
 */
#include "screens/screen_helpers.h"

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/text.h"
#include "state/lib.h"

namespace com::zelbo::glyphfury {

void addScreenBackground(eng::Layer* layer) {
    eng::Sprite* background = eng::Sprite::create("bg_game_01.png");
    if (!background) return;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    layer->addChild(background);
}

void setText(eng::Node* parent, const std::string& name, const std::string& text) {
    if (auto* widget = findChild<eng::Text>(parent, name)) widget->setString(text);
}

void attachPressedLook(eng::Widget* button, eng::Node* normal, eng::Node* pressed, std::function<void()> released) {
    if (!button) return;
    button->setTouchEnabled(true);
    // Captured by value, as the listener runs after this function has returned. Both nodes must
    // live as long as the button can be touched.
    auto show = [normal, pressed](bool held) {
        if (normal) normal->setVisible(!held);
        if (pressed) pressed->setVisible(held);
    };
    button->addTouchEventListener([button, show, released](eng::Ref*, eng::Widget::TouchEventType type) {
        using Type = eng::Widget::TouchEventType;
        switch (type) {
        case Type::Began:
            show(true);
            break;
        case Type::Moved: {
            // The touch position is in world space; the box is in the parent's.
            eng::Node* parent = button->getParent();
            const eng::Vec2 world = button->getTouchMovePosition();
            const eng::Vec2 local = parent ? parent->convertToNodeSpace(world) : world;
            // Sliding off the button while holding brings back the normal look, and sliding on
            // again the pressed one.
            show(button->getBoundingBox().containsPoint(local));
            break;
        }
        case Type::Canceled:
            show(false);
            break;
        case Type::Ended:
            show(false);
            if (released) released();
            break;
        }
    });
}

void attachClick(eng::Widget* button, std::function<void()> action) {
    if (!button) return;
    button->addClickEventListener([action](eng::Ref*) {
        // The sound comes first, and plays even when `action` is empty.
        Lib::shared()->playEffect("sounds/button.wav");
        if (action) action();
    });
}

} // namespace com::zelbo::glyphfury
