#include "platform/google_plus_helper.h"

#include "host/activity.h"

namespace com::zelbo::glyphfury {

GooglePlusHelper* GooglePlusHelper::getInstance() {
    static GooglePlusHelper* instance = new GooglePlusHelper();
    return instance;
}

void GooglePlusHelper::inviteFriend() {
    host::Activity::callStaticMethod("inviteFriendGooglePlus", "()V");
}

void GooglePlusHelper::onInvitedSuccess() {
    if (listener) listener->onInviteFriendSuccess();
}

} // namespace com::zelbo::glyphfury
