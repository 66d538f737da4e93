/*
 * Sends the invitation request to the host and passes a reported success to whichever listener is
 * registered at that moment; without one it is dropped.
 */
#include "platform/google_plus_helper.h"

#include "platform/activity.h"
#include "platform/host_methods.h"

namespace com::zelbo::glyphfury {

GooglePlusHelper* GooglePlusHelper::getInstance() {
    static GooglePlusHelper* instance = new GooglePlusHelper();
    return instance;
}

void GooglePlusHelper::inviteFriend() {
    platform::Activity::call(platform::host_methods::kInviteFriendGooglePlus);
}

void GooglePlusHelper::onInvitedSuccess() {
    if (listener) listener->onInviteFriendSuccess();
}

} // namespace com::zelbo::glyphfury
