/*
 * Compares the view's frame with the entries of a table and applies the design size or search
 * paths of the one that fits. The two ratio methods measure distance to the frame's ratio in both
 * orientations and remember the nearest entry while they loop; the third asks for an exact size.
 * Without a view each method logs its name and changes nothing, and so does an empty table,
 * without the log.
 */
#include "app/app_helper.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/files.h"

namespace com::zelbo {
namespace {
// The frame's ratio in both orientations, from the truncated pixel sizes.
struct FrameRatios {
    Fraction a{0, 0};
    Fraction b{0, 0};

    explicit FrameRatios(const eng::Size& frame) {
        // Whole pixels, because a Fraction is built from integers here: a width of 720.6 counts as
        // 720.
        const auto w = static_cast<std::int32_t>(frame.width);
        const auto h = static_cast<std::int32_t>(frame.height);
        a = Fraction(w, h);
        b = Fraction(h, w);
    }
    bool matches(const Fraction& r) const { return r == a || r == b; }
};

struct Distances {
    // For a 720 x 1280 frame the two ratios are 0.5625 and about 1.778. A table ratio of 3:4
    // (0.75) is then 0.1875 from the first and about 1.028 from the second, so `nearest` gives
    // 0.1875.
    float da;
    float db;
    float nearest() const { return db < da ? db : da; }
    bool improves(float best) const { return da < best || db < best; }
};

Distances distancesOf(const Fraction& r, const FrameRatios& frame) {
    const float rv = r.value();
    return {std::fabs(frame.a.value() - rv), std::fabs(frame.b.value() - rv)};
}

eng::View* frameView(const char* operation) {
    eng::View* view = eng::Director::getInstance()->getView();
    if (!view) eng::log("AppHelper: %s needs a view; nothing set", operation);
    return view;
}

// Larger than a real distance, so the first ratio examined becomes the best so far.
constexpr float kNoDistance = std::numeric_limits<float>::max();
} // namespace

AppHelper* AppHelper::getInstance() {
    static AppHelper* instance = new AppHelper();
    return instance;
}

void AppHelper::setDesignResolutionSizesWithAspectRatios(const SizeToAspectRatios& table) {
    eng::View* view = frameView("setDesignResolutionSizesWithAspectRatios");
    if (!view) return;
    const FrameRatios frame(view->getFrameSize());
    const eng::Size* best = nullptr;
    float bestDistance = kNoDistance;
    for (const auto& [size, ratios] : table) {
        for (const Fraction& r : ratios) {
            const Distances d = distancesOf(r, frame);
            if (d.improves(bestDistance)) {
                bestDistance = d.nearest();
                best = &size.get();
            }
            if (frame.matches(r)) {
                view->setDesignResolutionSize(size.get().width, size.get().height,
                                              eng::ResolutionPolicy::FixedWidth);
                // Leaves only the inner loop. The remaining entries are still compared, and the
                // call after both loops has the last word.
                break;
            }
        }
    }
    if (best) view->setDesignResolutionSize(best->width, best->height, eng::ResolutionPolicy::FixedWidth);
}

void AppHelper::setDesignResolutionDirectories(const AspectRatioToDirectories& table) {
    eng::View* view = frameView("setDesignResolutionDirectories");
    if (!view) return;
    const FrameRatios frame(view->getFrameSize());
    const std::vector<std::string>* best = nullptr;
    float bestDistance = kNoDistance;
    for (const auto& [ratio, directories] : table) {
        if (frame.matches(ratio.get())) {
            eng::Files::getInstance()->setSearchPaths(directories);
            // An exact match ends the search at once; the nearest entry is used only when the
            // whole table holds none.
            return;
        }
        const Distances d = distancesOf(ratio.get(), frame);
        if (d.improves(bestDistance)) {
            bestDistance = d.nearest();
            best = &directories;
        }
    }
    if (best) eng::Files::getInstance()->setSearchPaths(*best);
}

void AppHelper::setDesignResolutionSizes(const SizeToSizes& table) {
    eng::View* view = frameView("setDesignResolutionSizes");
    if (!view) return;
    const eng::Size frame = view->getFrameSize();
    for (const auto& [design, sizes] : table) {
        for (const eng::Size& size : sizes) {
            if (size.width == frame.width && size.height == frame.height) {
                view->setDesignResolutionSize(design.get().width, design.get().height,
                                              eng::ResolutionPolicy::NoBorder);
                // Ends the search in this entry only, so a later entry listing the same size
                // overrides this one. With no match the design size stays as it was.
                break;
            }
        }
    }
}

} // namespace com::zelbo
