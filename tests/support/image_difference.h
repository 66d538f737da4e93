#pragma once
// Two drawings of one screen compared pixel by pixel: the share of pixels with a colour
// channel more than `far` apart, and a map of them (red) over the first drawing, dimmed.

#include <algorithm>
#include <cstdlib>

#include "engine/render/image.h"

namespace testing_support {

struct ImageDifference {
    double farApart = 1.0; // all of it when the sizes differ
    eng::Image map;
};

inline ImageDifference compareImages(const eng::Image& a, const eng::Image& b, int far = 64) {
    ImageDifference d;
    if (a.width != b.width || a.height != b.height || a.empty()) return d;
    d.map.width = a.width;
    d.map.height = a.height;
    d.map.rgba.assign(a.rgba.size(), 0);
    long count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int most = 0;
        for (std::size_t k = 0; k < 3; ++k)
            most = std::max(most, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        const bool isFar = most > far;
        count += isFar;
        d.map.rgba[i] = isFar ? 255 : a.rgba[i] / 4;
        d.map.rgba[i + 1] = a.rgba[i + 1] / 4;
        d.map.rgba[i + 2] = a.rgba[i + 2] / 4;
        d.map.rgba[i + 3] = 255;
    }
    d.farApart = static_cast<double>(count) / (static_cast<double>(a.width) * a.height);
    return d;
}

} // namespace testing_support
