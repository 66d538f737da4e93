#pragma once
// A full-screen node that can receive the keyboard.

#include "engine/events/key_code.h"
#include "engine/scene/node.h"

namespace eng {

class Event;
class KeyboardListener;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // While enabled, key presses and releases reach onKeyPressed / onKeyReleased.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return _keyboardListener != nullptr; }
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

    Layer() = default;

private:
    KeyboardListener* _keyboardListener = nullptr; // owned by the dispatcher
};

} // namespace eng
