#pragma once
// Friend invitations through the host, and the answer when one is accepted.

#include "platform/google_plus_helper_delegate.h"

namespace com::zelbo::glyphfury {

class GooglePlusHelper {
public:
    // Created on first use and never destroyed.
    static GooglePlusHelper* getInstance();

    // Host "inviteFriendGooglePlus".
    void inviteFriend();
    // From the host's callback: tells the listener, if any.
    void onInvitedSuccess();

    // Not owned; whoever sets it clears it before going away.
    GooglePlusHelperDelegate* listener = nullptr;

private:
    GooglePlusHelper() = default;
};

} // namespace com::zelbo::glyphfury
