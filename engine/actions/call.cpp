/*
 * Wraps a function as an instant action, adapting callbacks without an argument to the form that
 * takes a node.
 */
#include "engine/actions/call.h"

namespace eng {

Call* Call::create(std::function<void()> callback) {
    return create(std::function<void(Node*)>([callback = std::move(callback)](Node*) {
        // The wrapper itself is never empty, so execute() cannot notice an empty inner function;
        // calling one would throw.
        if (callback) callback();
    }));
}

Call* Call::create(std::function<void(Node*)> callback) {
    auto* action = new Call(std::move(callback));
    action->autorelease();
    return action;
}

void Call::execute() {
    if (!_callback) return;
    // A copy: the callback may end this action's life.
    const std::function<void(Node*)> callback = _callback;
    callback(getTarget());
}

Call* Call::clone() const {
    return create(_callback);
}
Call* Call::reverse() const {
    return clone();
}

} // namespace eng
