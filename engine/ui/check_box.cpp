/*
 * Draws a background with an optional cross over it and flips its selected state when a touch is
 * released inside. Widget tracks the touch and calls onReleasedInside, which toggles and then
 * tells the event listener. Loading goes through Widget::loadPartInto, which centres and tints all
 * the parts again through the overrides here. The draw reads the selected flag directly, so
 * changing it needs no refresh.
 */
#include "engine/ui/check_box.h"

#include "engine/scene/sprite.h"

namespace eng {

CheckBox* CheckBox::create() {
    return createAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, ImageSource source) {
    auto* box = new CheckBox();
    if (box->init(background, backgroundSelected, cross, source)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

bool CheckBox::init(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, ImageSource source) {
    // The background must load; the other two images are optional, and their failure is ignored.
    if (!init() || !loadTextureBackground(background, source)) return false;
    if (!backgroundSelected.empty()) loadTextureBackgroundSelected(backgroundSelected, source);
    if (!cross.empty()) loadTextureFrontCross(cross, source);
    return true;
}

bool CheckBox::loadTextureBackground(const std::string& name, ImageSource source) {
    if (!loadPartInto(_background, name, source)) return false;
    // Replaces any size the cross gave earlier, so the background decides the size whichever of
    // the two is loaded first.
    setContentSize(_background->getContentSize());
    return true;
}

bool CheckBox::loadTextureBackgroundSelected(const std::string& name, ImageSource source) {
    return loadPartInto(_backgroundSelected, name, source);
}

bool CheckBox::loadTextureFrontCross(const std::string& name, ImageSource source) {
    if (!loadPartInto(_cross, name, source)) return false;
    // Without a background the cross alone gives the box its size.
    if (!_background) setContentSize(_cross->getContentSize());
    return true;
}

void CheckBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    placeParts();
}

void CheckBox::placeParts() {
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    for (Sprite* part : {_background.get(), _backgroundSelected.get(), _cross.get()}) {
        if (part) part->setPosition(centre);
    }
}

void CheckBox::onLookChanged() {
    const Color3B look = getLookColor();
    for (Sprite* part : {_background.get(), _backgroundSelected.get(), _cross.get()}) {
        if (part) part->setColor(look);
    }
}

void CheckBox::onReleasedInside() {
    // Flipped before the callback, so a listener that calls isSelected() sees the new state.
    _selected = !_selected;
    if (_eventCallback) {
        // The call runs on a copy, so a listener that installs another one does not destroy the
        // function being executed. Widget::touchEnded holds a reference to the box meanwhile.
        const EventCallback callback = _eventCallback;
        callback(this, _selected ? EventType::Selected : EventType::Unselected);
    }
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    // Without a selected background the plain one stays while the box is held.
    Sprite* background =
        isHighlighted() && _backgroundSelected ? _backgroundSelected.get() : _background.get();
    drawPart(background, renderer, nodeToWorld, opacity);
    if (_selected) drawPart(_cross.get(), renderer, nodeToWorld, opacity);
}

} // namespace eng
