/*
 * Keeps the installed ad service in one shared slot; with none installed, a show request ends
 * silently, without any listener call.
 */
#include "platform/ad_service.h"

#include "platform/installed.h"

namespace platform {
namespace {
class NullAdService final : public AdService {
public:
    void showRewardedVideo(const std::string&) override {}
};

using Slot = Installed<AdService, NullAdService>;
} // namespace

AdService* AdService::current() {
    return Slot::get();
}

void AdService::setCurrent(AdService* service) {
    Slot::set(service);
}

} // namespace platform
