#pragma once
// Delivers touches, keys, custom events and physics contacts to listeners.
// Fixed-priority listeners with a negative priority come first, then listeners
// attached to nodes (front-most node first), then positive fixed priorities.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/events/event_listener.h"

namespace eng {

class Node;
class Touch;

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    CustomListener* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(TouchPhase phase, Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Listeners of one type in delivery order, restricted to those that may hear
    // events now (enabled, and attached to a running node or of fixed priority).
    std::vector<RefPtr<EventListener>> activeListeners(EventListener::Type type);

private:
    // Draw-order index of every node of the running scene, worked out again only
    // when the tree or the running scene has changed since.
    const std::unordered_map<const Node*, std::size_t>& drawOrder();

    std::vector<RefPtr<EventListener>> _listeners;
    std::unordered_map<const Node*, std::size_t> _drawOrder;
    const Node* _drawOrderScene = nullptr;
    unsigned long long _drawOrderRevision = 0;
    bool _drawOrderKnown = false;
};

} // namespace eng
