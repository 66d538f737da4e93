/*
 * Sets the target's visible flag to true or false. Show's reverse is defined here, where Hide's
 * full declaration is known.
 */
#include "engine/actions/show_hide.h"

#include "engine/scene/node.h"

namespace eng {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute() {
    getTarget()->setVisible(true);
}
FiniteTimeAction* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute() {
    getTarget()->setVisible(false);
}

} // namespace eng
