/*
 * Bundles the desktop's leaderboard, sharing and ad recording into one method table. The activity
 * hands itself over as the ad service through shared_from_this(), so a shared_ptr must already own
 * it.
 */
#include "host/desktop/desktop_activity.h"

#include "host/desktop/local_leaderboard.h"
#include "host/desktop/shared_folder.h"
#include "platform/host_activity.h"

namespace host {

std::shared_ptr<DesktopActivity> DesktopActivity::create() {
    // std::make_shared cannot reach the private constructor.
    return std::shared_ptr<DesktopActivity>(new DesktopActivity());
}

std::shared_ptr<platform::MethodTable> DesktopActivity::methods() {
    platform::HostServices services;
    services.leaderboard = std::make_shared<LocalLeaderboard>();
    services.sharing = std::make_shared<SharedFolderSharing>();
    services.ads = shared_from_this();
    return platform::hostActivityMethods(services);
}

void DesktopActivity::showBanner() {
    _ads.bannerVisible = true;
    ++_ads.bannerShows;
}

void DesktopActivity::hideBanner() {
    _ads.bannerVisible = false;
    ++_ads.bannerHides;
}

} // namespace host
