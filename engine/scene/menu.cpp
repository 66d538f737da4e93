/*
 * The menu turns touches into selected(), unselected() and activate() calls on its items. A touch
 * that begins on an item stores it in _selectedItem; each move looks up the item under the finger
 * again and shifts the selection, and lifting activates whatever is selected then. Children that
 * are not ImageMenuItems are drawn but ignored by touches.
 */
#include "engine/scene/menu.h"

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"

namespace eng {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::create(const std::vector<ImageMenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

bool Menu::init() {
    return Node::init();
}

bool Menu::init(const std::vector<ImageMenuItem*>& items) {
    if (!Menu::init()) return false;
    for (ImageMenuItem* item : items) {
        // Null entries are skipped; the others must not have a parent yet, as addChild() asserts.
        if (item) addChild(item);
    }
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Leaving the scene without a clean-up keeps the listener registered, so entering again must
    // not add a second one.
    if (_listener && _listener->registered) return;
    _listener = TouchListener::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(),
                                                                                          this);
}

ImageMenuItem* Menu::itemAt(Vec2 world) const {
    const std::vector<Node*>& children = getChildren();
    // Front-most first: children are drawn in order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<ImageMenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The point is brought into the item's own space, so the plain rectangle test also holds
        // for moved, scaled or rotated items.
        const Vec2 local = item->convertToNodeSpace(world);
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!_enabled || _selectedItem) return false;
    // itemAt() checks only the item's own visibility, so a hidden menu or ancestor has to be ruled
    // out here.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    ImageMenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    ImageMenuItem* item = itemAt(touch->getLocation());
    // Also covers a finger that stays off all items, where both are null.
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    onTouchMoved(touch); // the finger may have moved since its last report
    // The selection is taken out of the menu before the callback runs, and the local reference
    // keeps the item alive. The callback may change the menu, so no member is used after
    // activate().
    RefPtr<ImageMenuItem> item = std::move(_selectedItem);
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled() {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset();
}

} // namespace eng
