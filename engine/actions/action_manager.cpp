/*
 * Advances each node's actions once per frame and lets those actions change the lists while they
 * are walked. _entries finds a node's entry, and _order fixes the sequence of updates. Removal
 * only nulls an action's slot or marks an entry dead, and notes the entry in _untidy; collect()
 * does the erasing and freeing, at once outside an update and otherwise at its end. That delay
 * keeps the indexes and entry pointers held by update() valid. Actions are retained until dropped,
 * while an entry's target is a plain pointer.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

ActionManager::~ActionManager() {
    removeAllActions();
    collect();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _entries.find(target);
    // A dead entry stays in the map until collected. Treating it as missing lets addAction() give
    // the node a fresh one in the same update.
    return it == _entries.end() || it->second->dead ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action->getTarget() == nullptr && "runAction(): this action already runs; run a clone() of it");
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        // Only a new entry takes the flag; an existing one keeps its own paused state.
        entry->paused = paused;
        entry->slot = _order.size();
        _entries[target] = entry;
        _order.push_back(entry);
    }
    action->retain();
    // update() raises _frame from 1 before use, so 0 matches no frame and the action can run in
    // the next update.
    action->addedInFrame = _updating ? _frame : 0;
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::markUntidy(Entry& entry) {
    // Listing an entry twice would make collect() touch it again after deleting it.
    if (entry.untidy) return;
    entry.untidy = true;
    _untidy.push_back(&entry);
}

void ActionManager::dropAction(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    // Cleared before release(), which may destroy the action, so the list never holds a dangling
    // pointer.
    entry.actions[index] = nullptr;
    markUntidy(entry);
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target survives stop(), so the entry can be found even for an action that has
    // already stopped.
    Node* target = action->getOriginalTarget();
    Entry* entry = find(target);
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) dropAction(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
    if (!_updating) collect();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            dropAction(*entry, i);
            break;
        }
    }
    if (!_updating) collect();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        dropAction(*entry, i);
    entry->dead = true;
    markUntidy(*entry);
    if (!_updating) collect();
}

void ActionManager::removeAllActions() {
    for (Entry* entry : _order) {
        if (!entry || entry->dead) continue;
        for (std::size_t i = 0; i < entry->actions.size(); ++i)
            dropAction(*entry, i);
        entry->dead = true;
        markUntidy(*entry);
    }
    if (!_updating) collect();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    ++_frame;
    _updating = true;
    // Entries appended during the loop wait for the next frame. Indexes are used because such an
    // append may move the vector's storage.
    const std::size_t targets = _order.size();
    for (std::size_t i = 0; i < targets; ++i) {
        Entry* entry = _order[i];
        if (!entry || entry->dead || entry->paused) continue;
        RefPtr<Node> keepTarget(entry->target); // an action may drop the last other reference
        const std::size_t count = entry->actions.size();
        for (std::size_t k = 0; k < count && !entry->dead && !entry->paused; ++k) {
            Action* action = entry->actions[k];
            // The count above already hides actions added to this node from here on. The stamp
            // catches those an earlier node's action added before this entry was reached.
            if (!action || action->addedInFrame == _frame) continue;
            // The step may remove its own action, which gives up the manager's reference while the
            // action is still running.
            RefPtr<Action> keepAction(action);
            _stepping = true;
            action->step(dt);
            _stepping = false;
            runAfterStepWork();
            // The step or the deferred work may have removed the action already, so its slot is
            // checked before it is dropped.
            if (action->isDone() && k < entry->actions.size() && entry->actions[k] == action) {
                dropAction(*entry, k);
            }
        }
    }
    _updating = false;
    collect();
}

void ActionManager::runAfterStep(std::function<void()> work) {
    if (_stepping) {
        _afterStep.push_back(std::move(work));
    } else {
        work();
    }
}

void ActionManager::runAfterStepWork() {
    while (!_afterStep.empty()) {
        std::vector<std::function<void()>> work;
        // Swapped out so that work queued meanwhile cannot disturb the loop; the outer loop picks
        // it up.
        work.swap(_afterStep);
        for (auto& item : work)
            item();
    }
}

// Only the entries that lost actions are looked at, so removing k targets costs O(k), not
// O(k x targets); the holes they leave in the order are closed once they are half of it.
void ActionManager::collect() {
    for (Entry* entry : _untidy) {
        entry->untidy = false;
        std::erase(entry->actions, nullptr);
        if (!entry->actions.empty() && !entry->dead) continue;
        auto found = _entries.find(entry->target);
        // The node may have received a new entry since this one died; that mapping must stay.
        if (found != _entries.end() && found->second == entry) _entries.erase(found);
        _order[entry->slot] = nullptr;
        ++_holes;
        delete entry;
    }
    _untidy.clear();
    // Of 10 slots, 5 holes are left alone, while 6 are closed to leave 4. Order is kept, and each
    // entry's slot is rewritten to match its new place.
    if (_holes * 2 <= _order.size()) return;
    std::size_t kept = 0;
    for (Entry* entry : _order) {
        if (!entry) continue;
        entry->slot = kept;
        _order[kept++] = entry;
    }
    _order.resize(kept);
    _holes = 0;
}

} // namespace eng
