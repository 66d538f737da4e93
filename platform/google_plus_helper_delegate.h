#pragma once

namespace com::zelbo::glyphfury {

// Told when a friend accepted an invitation (the main menu pays it).
class GooglePlusHelperDelegate {
public:
    virtual ~GooglePlusHelperDelegate() = default;
    virtual void onInviteFriendSuccess() = 0;
};

} // namespace com::zelbo::glyphfury
