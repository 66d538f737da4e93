#pragma once
// A node holding menu items. Its touch listener (one touch at a time, swallowing)
// claims a touch that begins on an enabled, visible item, shows that item selected
// while the finger stays on it and activates it when the finger lifts on it.
// Items are placed in the menu's space; the menu itself stands at (0, 0) until moved.

#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/events/event_listener.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/node.h"

namespace eng {

class Touch;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(const std::vector<ImageMenuItem*>& items);
    bool init() override;
    bool init(const std::vector<ImageMenuItem*>& items);

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Registers the touch listener again after a clean-up took it away.
    void onEnter() override;

    Menu() = default;

private:
    // The front-most enabled, visible item under a world point, or null.
    ImageMenuItem* itemAt(Vec2 world) const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();

    RefPtr<TouchListener> _listener;
    RefPtr<ImageMenuItem> _selectedItem;
    bool _enabled = true;
};

} // namespace eng
