/*
 * Two sprites are stacked at the centre of the item and exactly one is shown, depending on whether
 * the item is held. The sprites are owned as children, and the raw pointers to them only serve to
 * switch visibility.
 */
#include "engine/scene/image_menu_item.h"

#include "engine/scene/sprite.h"

namespace eng {

ImageMenuItem* ImageMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
    return createAutoreleased<ImageMenuItem>(normalImage, selectedImage, std::move(callback));
}

bool ImageMenuItem::init(const std::string& normalImage, const std::string& selectedImage,
                         Callback callback) {
    if (!Node::init()) return false;
    Sprite* normal = Sprite::create(normalImage);
    // Leaves before any member is set, as the other methods rely on _normal being there.
    if (!normal) return false; // the sprite has said why
    _callback = std::move(callback);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(normal->getContentSize());
    const Vec2 centre(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    _normal = normal;
    _normal->setPosition(centre);
    addChild(_normal);
    if (Sprite* held = Sprite::create(selectedImage)) {
        _selectedImage = held;
        _selectedImage->setPosition(centre);
        _selectedImage->setVisible(false);
        addChild(_selectedImage);
    }
    return true;
}

void ImageMenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
    // Puts the normal picture back if the item is disabled while held. This uses _normal, so
    // init() must have succeeded first.
    if (!enabled) unselected();
}

void ImageMenuItem::selected() {
    _selected = true;
    // With no selected picture the normal one stays visible and only the flag changes.
    if (_selectedImage) {
        _selectedImage->setVisible(true);
        _normal->setVisible(false);
    }
}

void ImageMenuItem::unselected() {
    _selected = false;
    if (_selectedImage) _selectedImage->setVisible(false);
    _normal->setVisible(true);
}

void ImageMenuItem::activate() {
    if (!_enabled || !_callback) return;
    RefPtr<ImageMenuItem> keep(this); // the callback may remove the item
    Callback callback = _callback;    // or replace its callback
    callback(this);
}

} // namespace eng
