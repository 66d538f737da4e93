/*
 * Assembles the browser's method table from three services: the local leaderboard, sharing through
 * the page, and the desktop activity, which serves here only for ads.
 */
#include "host/web/web_activity.h"

#include "host/desktop/desktop_activity.h"
#include "host/desktop/local_leaderboard.h"
#include "host/web/page_sharing.h"
#include "platform/host_activity.h"

namespace host::web {

std::shared_ptr<platform::MethodTable> webActivityMethods() {
    platform::HostServices services;
    services.leaderboard = std::make_shared<LocalLeaderboard>();
    services.sharing = std::make_shared<PageSharing>();
    services.ads = DesktopActivity::create();
    return platform::hostActivityMethods(services);
}

} // namespace host::web
