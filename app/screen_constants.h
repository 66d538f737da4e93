#pragma once
// The device screen sizes (portrait, pixels) and aspect ratios the resolution
// tables are keyed by, each listed in its canonical order. Tables key on the
// constants themselves, not their values (16/10 and 8/5 are different keys), and
// are walked in that canonical order.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/fraction.h"
#include "engine/base/geometry.h"

namespace com::zelbo {

inline constexpr eng::Size RESOLUTION_SIZE_WP8_WVGA{480, 800};
inline constexpr eng::Size RESOLUTION_SIZE_WP8_FWVGA{480, 853};
inline constexpr eng::Size RESOLUTION_SIZE_WP8_qHD{540, 960};
inline constexpr eng::Size RESOLUTION_SIZE_WP8_WXGA_2{800, 1280};
inline constexpr eng::Size RESOLUTION_SIZE_WP8_WXGA_1{768, 1280};
inline constexpr eng::Size RESOLUTION_SIZE_WP8_HD{720, 1280};
inline constexpr eng::Size RESOLUTION_SIZE_WP8_FHD{1080, 1920};
inline constexpr eng::Size RESOLUTION_SIZE_IPAD_RETINA{1536, 2048};
inline constexpr eng::Size RESOLUTION_SIZE_IPAD{768, 1024};
inline constexpr eng::Size RESOLUTION_SIZE_IPHONE_3GS{320, 480};
inline constexpr eng::Size RESOLUTION_SIZE_IPHONE_4{640, 960};
inline constexpr eng::Size RESOLUTION_SIZE_IPHONE_5{640, 1136};
inline constexpr eng::Size RESOLUTION_SIZE_IPHONE_6{750, 1334};
inline constexpr eng::Size RESOLUTION_SIZE_IPHONE_6PLUS{1242, 2208};

inline constexpr Fraction ASPECT_RATIO_15_9{15, 9};
inline constexpr Fraction ASPECT_RATIO_16_9{16, 9};
inline constexpr Fraction ASPECT_RATIO_17_10{17, 10};
inline constexpr Fraction ASPECT_RATIO_16_10{16, 10};
inline constexpr Fraction ASPECT_RATIO_3_2{3, 2};
inline constexpr Fraction ASPECT_RATIO_4_3{4, 3};

inline constexpr std::array<const eng::Size*, 14> kScreenSizeOrder = {
    &RESOLUTION_SIZE_WP8_WVGA,   &RESOLUTION_SIZE_WP8_FWVGA,    &RESOLUTION_SIZE_WP8_qHD,
    &RESOLUTION_SIZE_WP8_WXGA_2, &RESOLUTION_SIZE_WP8_WXGA_1,   &RESOLUTION_SIZE_WP8_HD,
    &RESOLUTION_SIZE_WP8_FHD,    &RESOLUTION_SIZE_IPAD_RETINA,  &RESOLUTION_SIZE_IPAD,
    &RESOLUTION_SIZE_IPHONE_3GS, &RESOLUTION_SIZE_IPHONE_4,     &RESOLUTION_SIZE_IPHONE_5,
    &RESOLUTION_SIZE_IPHONE_6,   &RESOLUTION_SIZE_IPHONE_6PLUS,
};

inline constexpr std::array<const Fraction*, 6> kAspectRatioOrder = {
    &ASPECT_RATIO_15_9,  &ASPECT_RATIO_16_9, &ASPECT_RATIO_17_10,
    &ASPECT_RATIO_16_10, &ASPECT_RATIO_3_2,  &ASPECT_RATIO_4_3,
};

// Orders keys by their place in the canonical lists; anything else comes after
// them, by address, so a table never loses an entry.
struct CanonicalOrder {
    bool operator()(const eng::Size& a, const eng::Size& b) const;
    bool operator()(const Fraction& a, const Fraction& b) const;
};

using ScreenSizeKey = std::reference_wrapper<const eng::Size>;
using AspectRatioKey = std::reference_wrapper<const Fraction>;
using SizeToAspectRatios = std::map<ScreenSizeKey, std::vector<Fraction>, CanonicalOrder>;
using AspectRatioToDirectories = std::map<AspectRatioKey, std::vector<std::string>, CanonicalOrder>;
using SizeToSizes = std::map<ScreenSizeKey, std::vector<eng::Size>, CanonicalOrder>;

} // namespace com::zelbo
