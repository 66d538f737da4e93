/*
 * Gives every notification a default body, so a listener overrides just the events it needs.
 */
#include "platform/ad_service_listener.h"

namespace platform {

void AdServiceListener::onChartboostCached(const std::string&) {}
// The one handler whose result counts: the default has to consent, or a listener that overrides
// the reward handler alone would refuse its ads.
bool AdServiceListener::onChartboostShouldDisplay(const std::string&) {
    return true;
}
void AdServiceListener::onChartboostDisplay(const std::string&) {}
void AdServiceListener::onChartboostDismiss(const std::string&) {}
void AdServiceListener::onChartboostClose(const std::string&) {}
void AdServiceListener::onChartboostClick(const std::string&) {}
void AdServiceListener::onChartboostReward(const std::string&, int) {}
void AdServiceListener::onChartboostFailedToLoad(const std::string&, AdLoadError) {}
void AdServiceListener::onChartboostFailToRecordClick(const std::string&, AdClickError) {}
void AdServiceListener::onChartboostConfirmation() {}
void AdServiceListener::onChartboostCompleteStore() {}

} // namespace platform
