#pragma once
// What the host activity calls back into, on the engine's thread. With no
// delegate or listener registered they do nothing but log.

namespace com::zelbo::glyphfury {

// A rewarded video was watched.
void onShowVideoSuccess();
// A friend accepted an invitation.
void onInvitedSuccess();

} // namespace com::zelbo::glyphfury
