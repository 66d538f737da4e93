/*
 * Follows each pointer from press to release. A press that passes the checks creates a touch
 * stored under the pointer's number; later events look it up, move it and dispatch the matching
 * phase. Events of a pointer without a stored touch are dropped.
 */
#include "engine/events/touch_tracker.h"

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"

namespace eng {

void TouchTracker::handle(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    using Phase = EventDispatcher::TouchPhase;
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) return;
    switch (event.kind) {
    case Kind::PointerDown: {
        Vec2 world;
        if (!view->windowToWorld(event.x, event.y, world)) break;
        // These conditions are tested at the press only, so a touch already under way still gets
        // its end. A second press of a held pointer is ignored.
        if (!director->isAnimating() || director->isInTransition() || _touches.contains(event.pointer)) break;
        Touch* touch = Touch::create(event.pointer, world);
        _touches[event.pointer] = touch;
        director->getEventDispatcher()->dispatchTouch(Phase::Began, touch);
        break;
    }
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel: {
        auto it = _touches.find(event.pointer);
        if (it == _touches.end()) break;
        // This reference keeps the touch alive once its map entry is erased.
        RefPtr<Touch> touch = it->second;
        Vec2 world;
        view->windowToWorld(event.x, event.y, world);
        touch->moveTo(world);
        // Erased before dispatch, since a handler may lead to clear and invalidate the iterator.
        if (event.kind != Kind::PointerMove) _touches.erase(it);
        const Phase phase = event.kind == Kind::PointerMove ? Phase::Moved
                            : event.kind == Kind::PointerUp ? Phase::Ended
                                                            : Phase::Cancelled;
        director->getEventDispatcher()->dispatchTouch(phase, touch.get());
        break;
    }
    default:
        break;
    }
}

} // namespace eng
