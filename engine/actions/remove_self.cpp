/*
 * Queues the target's removal with the action manager instead of doing it inside execute().
 */
#include "engine/actions/remove_self.h"

#include "engine/actions/action_manager.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"

namespace eng {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

void RemoveSelf::execute() {
    // The callback holds its own reference to the node and a copy of the flag, so it needs nothing
    // from this action later.
    RefPtr<Node> node(getTarget());
    Director::getInstance()->getActionManager()->runAfterStep(
        [node, cleanup = _cleanup] { node->removeFromParentAndCleanup(cleanup); });
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

} // namespace eng
