/*
 * Turns an outline into the sampled points of a stroke. drawByHand places the shape with random
 * size, turn, stretch and drift and walks it at a changing speed; drawExactly uses a fixed place
 * and even steps. Both walk by arc length, through arcLengths and pointAt. All chance comes from
 * the caller's generator, so the order of the draws is part of the result: adding or moving one
 * changes the strokes a seed gives.
 */
#include "tests/content/hand_stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content_tests {
namespace {

using DollarRecognizer::Path2D;
using DollarRecognizer::Point2D;

double uniform(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Cumulative arc length at every vertex.
std::vector<double> arcLengths(const Path2D& path) {
    std::vector<double> s(path.size(), 0.0);
    for (std::size_t i = 1; i < path.size(); ++i) {
        s[i] = s[i - 1] + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    }
    return s;
}

// Positions beyond either end clamp to the end points. With lengths 0, 10, 30 and at = 15, the
// segment from 10 to 30 is found and t is 5 / 20 = 0.25.
Point2D pointAt(const Path2D& path, const std::vector<double>& s, double at) {
    const auto it = std::lower_bound(s.begin(), s.end(), at);
    if (it == s.begin()) return path.front();
    if (it == s.end()) return path.back();
    const auto i = static_cast<std::size_t>(it - s.begin());
    const double span = s[i] - s[i - 1];
    const double t = span > 0.0 ? (at - s[i - 1]) / span : 0.0;
    return {path[i - 1].x + t * (path[i].x - path[i - 1].x), path[i - 1].y + t * (path[i].y - path[i - 1].y)};
}

// How sharply the path turns near each arc position (0 straight, 1 a full reversal).
double bendNear(const Path2D& path, const std::vector<double>& s, double at, double reach) {
    const Point2D a = pointAt(path, s, at - reach);
    const Point2D b = pointAt(path, s, at);
    const Point2D c = pointAt(path, s, at + reach);
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // At the stroke's ends the clamped points coincide and one leg has no length; that counts as
    // straight.
    if (lu <= 0.0 || lv <= 0.0) return 0.0;
    // Built from the cosine of the turn, so a right angle gives 0.5.
    return 0.5 * (1.0 - (ux * vx + uy * vy) / (lu * lv));
}

struct Drift {
    double amplitude[3];
    double cycles[3];
    double phase[3];
    double at(double u) const {
        double d = 0.0;
        for (int k = 0; k < 3; ++k)
            d += amplitude[k] * std::sin(2.0 * std::numbers::pi * (cycles[k] * u + phase[k]));
        return d;
    }
};

Drift randomDrift(std::mt19937& random, double size) {
    Drift d{};
    for (int k = 0; k < 3; ++k) {
        // Each amplitude is at most a third of size, so the three waves together never exceed it.
        d.amplitude[k] = size * uniform(random, 0.3, 1.0) / 3.0;
        d.cycles[k] = uniform(random, 0.5, 3.5);
        d.phase[k] = uniform(random, 0.0, 1.0);
    }
    return d;
}

} // namespace

Path2D drawByHand(const Path2D& shape, std::mt19937& random, const HandStyle& style) {
    const double size = uniform(random, style.minSize, style.maxSize);
    const double turn =
        uniform(random, -style.maxTurnDegrees, style.maxTurnDegrees) * std::numbers::pi / 180.0;
    const double sx = size * (1.0 + uniform(random, -style.maxStretch, style.maxStretch));
    const double sy = size * (1.0 + uniform(random, -style.maxStretch, style.maxStretch));
    // Braces evaluate left to right, which fixes x as the earlier draw.
    const Point2D centre{320.0 + uniform(random, -80.0, 80.0), 560.0 + uniform(random, -120.0, 120.0)};
    const Drift driftX = randomDrift(random, style.wobble * size);
    const Drift driftY = randomDrift(random, style.wobble * size);

    Path2D placed;
    for (const Point2D& p : shape) {
        // Stretching comes before turning, so it acts along the shape's own axes.
        const double x = p.x * sx, y = p.y * sy;
        placed.push_back({centre.x + x * std::cos(turn) - y * std::sin(turn),
                          centre.y + x * std::sin(turn) + y * std::cos(turn)});
    }
    const std::vector<double> s = arcLengths(placed);
    // The shape needs some length, because total divides the position below.
    const double total = s.back();

    // The finger slows into corners and speeds along straight runs; the whole stroke takes
    // between a third of a second and a second.
    const double duration = uniform(random, 0.35, 1.0);
    const double baseSpeed = total / duration;
    const Drift pace = randomDrift(random, 0.35);
    Path2D samples;
    double at = 0.0;
    while (true) {
        const double u = at / total;
        const Point2D p = pointAt(placed, s, at);
        const double jx = uniform(random, -style.tremor, style.tremor);
        const double jy = uniform(random, -style.tremor, style.tremor);
        // Rounded to half units: 100.3 becomes 100.5.
        samples.push_back({std::round(2.0 * (p.x + driftX.at(u) + jx)) / 2.0,
                           std::round(2.0 * (p.y + driftY.at(u) + jy)) / 2.0});
        // Tested after the push, so the end point is sampled too; the clamp below lets at reach
        // total exactly.
        if (at >= total) break;
        const double bend = bendNear(placed, s, at, 0.04 * total);
        // At a right angle with pace 0 the factor is 1 - 0.8 = 0.2, which the floor raises to
        // 0.25. The floor also keeps the walk moving.
        const double speed =
            baseSpeed * std::max(0.25, (1.0 + pace.at(u)) * (1.0 - 0.8 * std::min(1.0, 3.0 * bend)));
        at = std::min(total, at + speed / 60.0);
    }
    return samples;
}

Path2D drawExactly(const Path2D& shape) {
    Path2D placed;
    for (const Point2D& p : shape)
        placed.push_back({320.0 + 300.0 * p.x, 560.0 + 300.0 * p.y});
    const std::vector<double> s = arcLengths(placed);
    Path2D samples;
    // The loop stops short of the end, so the last point is added after it: a length of 20 gives
    // 0, 8, 16 and then 20.
    for (double at = 0.0; at < s.back(); at += 8.0)
        samples.push_back(pointAt(placed, s, at));
    samples.push_back(placed.back());
    return samples;
}

// The last point is repeated, so three samples become four; an empty stroke stays empty.
Path2D recordedStroke(const Path2D& samples) {
    Path2D stroke = samples;
    if (!stroke.empty()) stroke.push_back(stroke.back());
    return stroke;
}

} // namespace content_tests
