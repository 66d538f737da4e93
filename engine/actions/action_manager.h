#pragma once
// Runs every node's actions once per frame. Actions added during an update start
// with the next one; actions and targets removed during an update are dropped safely.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

    // Runs `work` as soon as the action being advanced now has finished this frame's
    // step (at once outside a step). A node that removes itself this way lets the
    // rest of its sequence finish the frame before it leaves and stops its actions.
    void runAfterStep(std::function<void()> work);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions; // retained; null once removed, until collected
        std::size_t slot = 0;         // its place in _order
        bool paused = false;
        bool dead = false;
        bool untidy = false; // listed in _untidy
    };
    Entry* find(const Node* target) const;
    void markUntidy(Entry& entry);
    void dropAction(Entry& entry, std::size_t index);
    void runAfterStepWork();
    void collect();

    std::unordered_map<const Node*, Entry*> _entries;
    std::vector<Entry*> _order;  // creation order, for a deterministic update; null where freed
    std::vector<Entry*> _untidy; // entries with removed actions, to collect
    std::size_t _holes = 0;
    std::vector<std::function<void()>> _afterStep;
    std::uint64_t _frame = 1;
    bool _updating = false;
    bool _stepping = false;
};

} // namespace eng
