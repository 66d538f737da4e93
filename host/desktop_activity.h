#pragma once
// The desktop stand-in for the phone's host activity, as a table of its static
// methods. Every call is logged by Activity::callStaticMethod.
//
// Implemented:
//   showLeaderboards            an overlay of the local best scores (tap or Back closes it)
//   updateTopScoreLeaderboard   keeps the five best scores in the settings store
//   shareActivity, shareFacebook, shareTwitter
//                               text and picture saved into "shared" in the data
//                               folder; a log line and a toast say where
//   showAd, hideAd, showLargeAd, loadLargeAd
//                               recorded (an ad would cover the game, so none is drawn)
// Not implemented (logged only):
//   gameServicesSignIn, rateApp, inviteFriendGooglePlus

#include <memory>
#include <vector>

#include "host/activity.h"

namespace host {

class DesktopActivity : public std::enable_shared_from_this<DesktopActivity> {
public:
    static constexpr int kTopScores = 5;
    static constexpr const char* kOverlayName = "host.leaderboard";

    struct AdRequests {
        bool bannerVisible = false;
        int bannerShows = 0;
        int bannerHides = 0;
        int largeAdLoads = 0;
        int largeAdShows = 0;
    };

    static std::shared_ptr<DesktopActivity> create();
    // A table whose methods keep this activity alive.
    std::shared_ptr<MethodTable> methods();

    const AdRequests& adRequests() const { return _ads; }

    // Best first; the scores submitted so far, at most kTopScores.
    static std::vector<int> topScores();
    static void recordScore(int score);
    // Shows the leaderboard over the running scene.
    static void showLeaderboard();
    // Saves a share; `what` names the channel in the file name.
    static void share(const char* what, const std::string& text, const std::string& picturePath);

private:
    DesktopActivity() = default;
    AdRequests _ads;
};

} // namespace host
