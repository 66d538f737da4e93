#pragma once
// A full-screen node that can receive the keyboard.

#include "engine/base/ref_ptr.h"
#include "engine/events/event_listener.h"
#include "engine/events/key_code.h"
#include "engine/scene/node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // While enabled, key presses and releases reach onKeyPressed / onKeyReleased.
    // A clean-up (removal from the scene) disables the keyboard.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return _keyboardListener && _keyboardListener->registered; }
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

    Layer() = default;

private:
    // Held, so that a listener the clean-up dropped is never left dangling here.
    RefPtr<KeyboardListener> _keyboardListener;
};

} // namespace eng
