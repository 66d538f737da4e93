#pragma once
// A platform's host activity, made of its services: the method table it answers
// the bridge with has every method of host_methods.h whose service it has, and
// the methods keep the services alive.
//
//   showLeaderboards, updateTopScoreLeaderboard   the leaderboard
//   showAd, hideAd, showLargeAd, loadLargeAd      the display ads
//   shareActivity, shareFacebook, shareTwitter    sharing
//   gameServicesSignIn, rateApp, inviteFriendGooglePlus
//                                                 always there, with nothing behind
//                                                 them but the call's log line

#include <memory>

#include "platform/activity.h"
#include "platform/display_ads.h"
#include "platform/leaderboard.h"
#include "platform/sharing.h"

namespace platform {

struct HostServices {
    std::shared_ptr<Leaderboard> leaderboard;
    std::shared_ptr<Sharing> sharing;
    std::shared_ptr<DisplayAds> ads;
};

std::shared_ptr<MethodTable> hostActivityMethods(const HostServices& services);

} // namespace platform
