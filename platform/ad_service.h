#pragma once
// The rewarded-video ad service as the game sees it: show a location, and one
// listener hears what becomes of it (ad_service_listener.h). The program installs
// its platform's service; until then a null one keeps the listener and shows
// nothing.

#include <string>

namespace platform {

class AdServiceListener;

class AdService {
public:
    virtual ~AdService() = default;

    // The one listener (not owned); null drops every notification.
    void setListener(AdServiceListener* listener) { _listener = listener; }
    AdServiceListener* getListener() const { return _listener; }

    virtual void showRewardedVideo(const std::string& location) = 0;

    // Never null.
    static AdService* current();
    // Not owned; null puts the null service back.
    static void setCurrent(AdService* service);

protected:
    AdServiceListener* _listener = nullptr;
};

} // namespace platform
