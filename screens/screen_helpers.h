#pragma once
// Small pieces every screen shares: the background picture, layout look-ups by
// name, and the pressed look of buttons whose captions swap while held.

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace eng {
class Layer;
class Node;
class Text;
} // namespace eng

namespace com::zelbo::glyphfury {

// "bg_game_01.png" centred on the visible size (the visible origin is not added).
void addScreenBackground(eng::Layer* layer);

// A child of `parent` by name, of the kind the caller expects, or null.
template <class T>
T* findChild(eng::Node* parent, const std::string& name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// Sets a text widget's string if the widget exists.
void setText(eng::Node* parent, const std::string& name, const std::string& text);

// Swaps a button's normal and pressed look by touch phase; `released` runs on a
// release inside the button. `normal` / `pressed` may be null.
void attachPressedLook(eng::Widget* button, eng::Node* normal, eng::Node* pressed, std::function<void()> released);

// Plays the click sound, then runs `action`.
void attachClick(eng::Widget* button, std::function<void()> action);

} // namespace com::zelbo::glyphfury
