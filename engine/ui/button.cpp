/*
 * Shows one of up to three centred sprites, chosen from the enabled and highlighted state that
 * Widget keeps. Images are loaded through Widget::loadPartInto, which calls back into placeParts
 * and onLookChanged here, so a new image is centred and tinted at once. Only the normal image sets
 * the content size. The sprite is picked afresh at each draw, so a state change needs no image
 * swap.
 */
#include "engine/ui/button.h"

#include "engine/scene/sprite.h"

namespace eng {

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
    auto* button = new Button();
    if (button->init(normal, pressed, disabled, source)) {
        button->autorelease();
        return button;
    }
    // Not yet autoreleased, so it is freed directly; Widget's destructor takes off the touch
    // listener that init may have registered.
    delete button;
    return nullptr;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  ImageSource source) {
    if (!init() || !loadTextureNormal(normal, source)) return false;
    // A pressed or disabled image that fails to load does not fail the button.
    if (!pressed.empty()) loadTexturePressed(pressed, source);
    if (!disabled.empty()) loadTextureDisabled(disabled, source);
    return true;
}

bool Button::loadTextureNormal(const std::string& name, ImageSource source) {
    if (!loadPartInto(_normal, name, source)) return false;
    // loadPartInto centred the parts on the old box; resizing centres them again, at (60, 20) for
    // a 120 by 40 image.
    setContentSize(_normal->getContentSize());
    return true;
}

bool Button::loadTexturePressed(const std::string& name, ImageSource source) {
    return loadPartInto(_pressed, name, source);
}

bool Button::loadTextureDisabled(const std::string& name, ImageSource source) {
    return loadPartInto(_disabled, name, source);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    placeParts();
}

void Button::placeParts() {
    // Every image is centred on the content box, whatever its own size.
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    for (Sprite* part : {_normal.get(), _pressed.get(), _disabled.get()}) {
        if (part) part->setPosition(centre);
    }
}

Sprite* Button::getShownImage() const {
    // Disabled wins over pressed. Widget::setEnabled(false) also clears the highlight, so without
    // a disabled image the normal one shows.
    if (!isEnabled() && _disabled) return _disabled.get();
    if (isHighlighted() && _pressed) return _pressed.get();
    return _normal.get();
}

void Button::onLookChanged() {
    const Color3B look = getLookColor();
    for (Sprite* part : {_normal.get(), _pressed.get(), _disabled.get()}) {
        if (part) part->setColor(look);
    }
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    drawPart(getShownImage(), renderer, nodeToWorld, opacity);
}

} // namespace eng
