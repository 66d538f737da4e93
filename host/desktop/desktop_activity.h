#pragma once
// The desktop stand-in for the phone's host activity, made of the desktop's
// services (platform/host_activity.h). Every call is logged by
// platform::Activity::callStaticMethod.
//
// Implemented:
//   showLeaderboards, updateTopScoreLeaderboard
//                               the local leaderboard (local_leaderboard.h)
//   shareActivity, shareFacebook, shareTwitter
//                               saved into the shared folder (shared_folder.h)
//   showAd, hideAd, showLargeAd, loadLargeAd
//                               recorded (an ad would cover the game, so none is drawn)
// Not implemented (logged only):
//   gameServicesSignIn, rateApp, inviteFriendGooglePlus

#include <memory>

#include "platform/activity.h"
#include "platform/display_ads.h"

namespace host {

class DesktopActivity final : public platform::DisplayAds,
                              public std::enable_shared_from_this<DesktopActivity> {
public:
    struct AdRequests {
        bool bannerVisible = false;
        int bannerShows = 0;
        int bannerHides = 0;
        int largeAdLoads = 0;
        int largeAdShows = 0;
    };

    static std::shared_ptr<DesktopActivity> create();
    // A table whose methods keep this activity alive.
    std::shared_ptr<platform::MethodTable> methods();

    const AdRequests& adRequests() const { return _ads; }

    void showBanner() override;
    void hideBanner() override;
    void loadFullScreen() override { ++_ads.largeAdLoads; }
    void showFullScreen() override { ++_ads.largeAdShows; }

private:
    DesktopActivity() = default;
    AdRequests _ads;
};

} // namespace host
