/*
 * Creates autoreleased contact listeners; the caller sets the callback afterwards.
 */
#include "engine/physics/physics_contact.h"

namespace eng {

ContactListener* ContactListener::create() {
    auto* listener = new ContactListener();
    listener->autorelease();
    return listener;
}

} // namespace eng
