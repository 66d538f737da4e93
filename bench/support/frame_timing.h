#pragma once
// What the frame benchmarks share: one clock, a probe that marks when a frame starts
// drawing, and the figures they report.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/node.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

// Drawn before everything else in the scene: the moment the frame starts drawing.
class DrawProbe : public eng::Node {
public:
    static DrawProbe* create() {
        auto* probe = new DrawProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void draw(eng::Renderer&, const eng::AffineTransform&, std::uint8_t) override { drawnAt = Clock::now(); }
    Clock::time_point drawnAt;
};

inline double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

} // namespace bench_support
