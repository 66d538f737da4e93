#pragma once
// Picks the design resolution and the resource folders that best fit the
// device's frame, from tables keyed by the screen constants. Stateless: every
// call reads the frame size afresh from the director's view.

#include "app/screen_constants.h"

namespace com::zelbo {

class AppHelper {
public:
    // Created on first use and never destroyed.
    static AppHelper* getInstance();

    // Fixed-width design size of the entry holding the ratio nearest the frame's
    // (either orientation); on a tie the entry examined first wins.
    void setDesignResolutionSizesWithAspectRatios(const SizeToAspectRatios& table);
    // Replaces the search paths with the folders of the exactly matching ratio,
    // else of the nearest one.
    void setDesignResolutionDirectories(const AspectRatioToDirectories& table);
    // No-border design size of the last entry listing the frame's exact size.
    void setDesignResolutionSizes(const SizeToSizes& table);

private:
    AppHelper() = default;
};

} // namespace com::zelbo
