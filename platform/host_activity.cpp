/*
 * Builds the table that links host methods to the platform's services. Each service that is
 * present adds its group of methods, and an absent one leaves its group undefined. The argument
 * helpers turn a missing or wrongly typed argument into an empty string or zero, so the handlers
 * need no checks.
 */
#include "platform/host_activity.h"

#include <string>

namespace platform {
namespace {
// The signature has been checked by the call; these only spare the methods a cast.
const std::string& stringAt(const Arguments& arguments, std::size_t index) {
    // Static because a reference to it is returned; a local string would be gone by the time the
    // caller read it.
    static const std::string none;
    if (index >= arguments.size()) return none;
    // get_if gives null for another type, where std::get would throw.
    const auto* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : none;
}

int intAt(const Arguments& arguments, std::size_t index) {
    if (index >= arguments.size()) return 0;
    const auto* value = std::get_if<int>(&arguments[index]);
    return value ? *value : 0;
}
} // namespace

std::shared_ptr<MethodTable> hostActivityMethods(const HostServices& services) {
    using namespace host_methods;
    auto table = std::make_shared<MethodTable>();
    const auto logged = [](const Arguments&) {};
    table->define(kGameServicesSignIn, logged);
    table->define(kRateApp, logged);
    table->define(kInviteFriendGooglePlus, logged);
    // The local copy lets the lambdas own a share of the service instead of referring to
    // `services`, which may be gone when they run.
    if (std::shared_ptr<Leaderboard> board = services.leaderboard) {
        table->define(kShowLeaderboards, [board](const Arguments&) { board->show(); });
        table->define(kUpdateTopScoreLeaderboard, [board](const Arguments& arguments) {
            board->submitScore(stringAt(arguments, 0), intAt(arguments, 1));
        });
    }
    if (std::shared_ptr<DisplayAds> ads = services.ads) {
        table->define(kShowAd, [ads](const Arguments&) { ads->showBanner(); });
        table->define(kHideAd, [ads](const Arguments&) { ads->hideBanner(); });
        table->define(kLoadLargeAd, [ads](const Arguments&) { ads->loadFullScreen(); });
        table->define(kShowLargeAd, [ads](const Arguments&) { ads->showFullScreen(); });
    }
    if (std::shared_ptr<Sharing> sharing = services.sharing) {
        for (const HostMethod& method : {kShareActivity, kShareFacebook, kShareTwitter}) {
            // One body serves three methods, so each lambda keeps its own method name, such as
            // "shareTwitter", as the channel.
            table->define(method, [sharing, channel = std::string(method.name)](const Arguments& arguments) {
                sharing->share(channel, stringAt(arguments, 0), stringAt(arguments, 1));
            });
        }
    }
    return table;
}

} // namespace platform
