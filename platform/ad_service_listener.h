#pragma once
// What the ad service tells its one listener, in the order a shown location goes
// through: should display (may refuse), display, reward, dismiss, close. Every
// handler does nothing unless overridden; should-display answers true.

#include <string>

namespace platform {

enum class AdLoadError { Internal, NoAdFound, Busy };
enum class AdClickError { UriInvalid, UriUnrecognized };

class AdServiceListener {
public:
    virtual ~AdServiceListener() = default;

    virtual void onChartboostCached(const std::string& location);
    virtual bool onChartboostShouldDisplay(const std::string& location);
    virtual void onChartboostDisplay(const std::string& location);
    virtual void onChartboostDismiss(const std::string& location);
    virtual void onChartboostClose(const std::string& location);
    virtual void onChartboostClick(const std::string& location);
    virtual void onChartboostReward(const std::string& location, int reward);
    virtual void onChartboostFailedToLoad(const std::string& location, AdLoadError error);
    virtual void onChartboostFailToRecordClick(const std::string& location, AdClickError error);
    virtual void onChartboostConfirmation();
    virtual void onChartboostCompleteStore();
};

} // namespace platform
