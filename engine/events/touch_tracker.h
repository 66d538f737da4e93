#pragma once
// Pointers (the mouse, fingers) as the backend reports them, in window pixels,
// turned into touches for the event dispatcher. The application, recorded input
// and the tests all go through here, so a touch is taken or dropped the same way
// everywhere: a pointer becomes a touch only when it goes down inside the design
// area (not in a letterbox bar) while the game runs and no scene change is under
// way, and stays that touch until it goes up or is cancelled, wherever it wanders.

#include <map>

#include "engine/backend/backend.h"
#include "engine/base/ref_ptr.h"
#include "engine/events/touch.h"

namespace eng {

class TouchTracker {
public:
    // Takes the pointer kinds of input; every other kind is ignored.
    void handle(const InputEvent& event);
    // Forgets every touch without telling anyone (the scene they went to is gone).
    void clear() { _touches.clear(); }
    std::size_t size() const { return _touches.size(); }

private:
    std::map<int, RefPtr<Touch>> _touches; // by pointer
};

} // namespace eng
