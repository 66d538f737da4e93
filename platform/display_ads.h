#pragma once
// The banner and full-screen ads a platform shows; the game only asks, it never
// learns what was shown.

namespace platform {

class DisplayAds {
public:
    virtual ~DisplayAds() = default;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void loadFullScreen() = 0;
    virtual void showFullScreen() = 0;
};

} // namespace platform
