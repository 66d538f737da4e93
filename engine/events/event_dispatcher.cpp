/*
 * Keeps the registered listeners and delivers touches, keys and custom events to them. Each
 * dispatch walks a list made by activeListeners, which holds references of its own, so handlers
 * may add or remove listeners while it runs. Removal clears the registered flag, and the loops
 * test that flag to skip a listener removed midway; one added midway waits for the next dispatch.
 * The order among node listeners comes from a numbering of the running scene's tree, cached until
 * the scene or the tree revision changes.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director/director.h"
#include "engine/events/touch.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

// Numbers the tree in drawing order: the first children, as counted by sortChildrenForDrawing, lie
// behind the node, then comes the node itself, then the other children. A node with one child
// behind and one in front gets 1, and the children get 0 and 2.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    const std::size_t behind = node->sortChildrenForDrawing();
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < behind; ++i)
        collectDrawOrder(children[i], order);
    // The right side is evaluated before the entry is inserted, so the first node drawn gets 0.
    order[node] = order.size();
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order);
}

} // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // The node is held as a plain pointer and activeListeners dereferences it, so the listener
    // must be removed before the node is destroyed.
    listener->node = node;
    listener->fixedPriority = 0;
    listener->registered = true;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    listener->node = nullptr;
    // Priority 0 is stored as 1, so such a listener ties with those given 1, and the stable sort
    // leaves ties in order of registration.
    listener->fixedPriority = priority == 0 ? 1 : priority;
    listener->registered = true;
    _listeners.emplace_back(listener);
}

CustomListener* EventDispatcher::addCustomEventListener(const std::string& name,
                                                        std::function<void(EventCustom*)> callback) {
    CustomListener* listener = CustomListener::create(name, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // The listener may be gone already (its node was cleaned up): compare before touching it.
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    (*it)->registered = false;
    // The flag is cleared before this, since erasing drops the list's reference, which may be the
    // last one.
    _listeners.erase(it);
}

// The node is only compared, never dereferenced. It must not be null, because fixed-priority
// listeners store a null node and would match.
void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    std::erase_if(_listeners, [node](const RefPtr<EventListener>& l) {
        if (l->node != node) return false;
        l->registered = false;
        return true;
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::erase_if(_listeners, [&name](const RefPtr<EventListener>& l) {
        // The type has to be checked before the cast, as the list mixes all kinds of listener.
        if (l->getType() != EventListener::Type::Custom) return false;
        if (static_cast<CustomListener*>(l.get())->getEventName() != name) return false;
        l->registered = false;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : _listeners) l->registered = false;
    _listeners.clear();
}

// Sorts the listeners into three groups, negative priorities, nodes and positive priorities, and
// joins them in that order. The draw order is fetched only when a node listener remains, which
// spares the tree walk for the rest.
std::vector<RefPtr<EventListener>> EventDispatcher::activeListeners(EventListener::Type type) {
    std::vector<RefPtr<EventListener>> before, graph, after;
    for (const auto& l : _listeners) {
        if (l->getType() != type || !l->isEnabled()) continue;
        if (l->node) {
            if (l->node->isRunning()) graph.push_back(l);
        } else {
            (l->fixedPriority < 0 ? before : after).push_back(l);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->fixedPriority < b->fixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        const auto& order = drawOrder();
        // A node outside the running scene's tree has no number; its listeners are dropped, as
        // order.at in the sort would throw for them.
        std::erase_if(graph, [&order](const RefPtr<EventListener>& l) { return !order.contains(l->node); });
        // Front-most first; a node's later listeners before its earlier ones.
        std::stable_sort(graph.begin(), graph.end(), [&order](const auto& a, const auto& b) {
            return order.at(a->node) > order.at(b->node);
        });
    }
    std::vector<RefPtr<EventListener>> result = std::move(before);
    result.insert(result.end(), graph.begin(), graph.end());
    result.insert(result.end(), after.begin(), after.end());
    return result;
}

const std::unordered_map<const Node*, std::size_t>& EventDispatcher::drawOrder() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // The scene is compared as well as the revision, since the numbering belongs to one scene. The
    // known flag covers the first call, when a null scene and revision 0 could match the initial
    // fields.
    if (_drawOrderKnown && scene == _drawOrderScene && Node::getTreeRevision() == _drawOrderRevision) {
        return _drawOrder;
    }
    _drawOrder.clear();
    // Without a running scene the numbering stays empty, so no node listener is delivered to.
    if (scene) collectDrawOrder(scene, _drawOrder);
    _drawOrderScene = scene;
    _drawOrderRevision = Node::getTreeRevision();
    _drawOrderKnown = true;
    return _drawOrder;
}

// Began is offered from listener to listener, and those that return true record a claim. Later
// phases reach only claimants. A claimant that swallows ends the loop, so the listeners after it
// get no Began, hence no claim and no later phases either.
void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    // Holds the touch for the whole dispatch, whatever the handlers release.
    RefPtr<Touch> keep(touch);
    Event event;
    for (const auto& l : activeListeners(EventListener::Type::Touch)) {
        if (!l->registered) continue;
        auto* listener = static_cast<TouchListener*>(l.get());
        event.setCurrentTarget(listener->node);
        auto claim = std::find(listener->claimed.begin(), listener->claimed.end(), touch);
        if (phase == TouchPhase::Began) {
            if (listener->onTouchBegan && listener->onTouchBegan(touch, &event)) {
                listener->claimed.push_back(touch);
                if (listener->isSwallowTouches()) break;
            }
        } else if (claim != listener->claimed.end()) {
            // The claim goes before the handler runs, because a handler could change the vector
            // and leave this iterator invalid.
            if (phase != TouchPhase::Moved) listener->claimed.erase(claim);
            auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                            : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                         : listener->onTouchCancelled;
            if (handler) handler(touch, &event);
            if (listener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // A swallow or stop may have ended the loop before other claimants were reached, and
        // disabled ones were not in it. Claims are plain pointers, so one left behind could match
        // a later touch created at the same address.
        for (const auto& l : _listeners) {
            if (l->getType() == EventListener::Type::Touch) std::erase(static_cast<TouchListener*>(l.get())->claimed, touch);
        }
    }
}

// Keys have no claims: a release is offered to the active listeners whether or not they heard the
// press.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    Event event;
    for (const auto& l : activeListeners(EventListener::Type::Keyboard)) {
        if (!l->registered) continue;
        auto* listener = static_cast<KeyboardListener*>(l.get());
        event.setCurrentTarget(listener->node);
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom event(name, userData);
    // The list holds custom listeners of every name, so the name is compared in the loop. They
    // share one event object, which lets a stop by one end delivery to the rest.
    for (const auto& l : activeListeners(EventListener::Type::Custom)) {
        auto* listener = static_cast<CustomListener*>(l.get());
        if (!l->registered || listener->getEventName() != name) continue;
        event.setCurrentTarget(listener->node);
        if (listener->onEvent) listener->onEvent(&event);
        if (event.isStopped()) break;
    }
}

} // namespace eng
