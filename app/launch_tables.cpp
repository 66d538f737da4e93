/*
 * Builds the two resolution tables anew on each call; both name the same six aspect ratios, so a
 * ratio added to one belongs in the other too.
 */
#include "app/launch_tables.h"

namespace com::zelbo::glyphfury {

com::zelbo::SizeToAspectRatios launchDesignSizes() {
    return {
        {RESOLUTION_SIZE_IPHONE_5,
         {ASPECT_RATIO_16_10, ASPECT_RATIO_17_10, ASPECT_RATIO_16_9, ASPECT_RATIO_3_2, ASPECT_RATIO_15_9}},
        {RESOLUTION_SIZE_IPAD_RETINA, {ASPECT_RATIO_4_3}},
    };
}

com::zelbo::AspectRatioToDirectories launchDirectories() {
    // The 3:2 entry below repeats the last two names of this list in the same order.
    const std::vector<std::string> phone = {"iphone6plus", "iphone6", "iphone5", "iphonehd", "iphone"};
    return {
        {ASPECT_RATIO_16_9, phone},
        {ASPECT_RATIO_15_9, phone},
        {ASPECT_RATIO_16_10, phone},
        {ASPECT_RATIO_17_10, phone},
        {ASPECT_RATIO_3_2, {"iphonehd", "iphone"}},
        {ASPECT_RATIO_4_3, {"ipadhd", "ipad"}},
    };
}

} // namespace com::zelbo::glyphfury
