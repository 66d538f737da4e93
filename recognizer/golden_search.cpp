// The driver of the search: golden-section searches of up to eight templates side by side, one
// lane each of the passes in distance_pass.h, and the ranking of candidates by their rotation-free
// bounds, so that the likely winner is searched first and the bounds prune the rest.
#include "recognizer/golden_search.h"
#include "recognizer/distance_pass.h"
#include "recognizer/geometric_recognizer.h"
#include "recognizer/rotation_free_bound.h"
#include "recognizer/vector_forms.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace DollarRecognizer::detail {
namespace {

// Candidates whose bound is within this factor of the lowest are searched in the first block.
constexpr double kContenders = 1.5;
constexpr double kLargest = std::numeric_limits<double>::max();

struct Ranked {
    double bound;
    std::size_t index;
};

thread_local std::vector<Ranked> ranking;

struct Search {
    double a;
    double b;
    double x1;
    double x2;
    double f1;
    double f2;
};

// distanceAtBestAngle for every lane of the pass at once.
void searchLanes(Pass& pass, double range, double precision, double phi, double* results) {
    const std::size_t lanes = pass.lanes;
    const auto count = static_cast<double>(pass.n);
    layOut(pass);
    Search search[kLanes] = {};
    double angles[kLanes] = {};
    double sums[kLanes] = {};
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        Search& s = search[lane];
        s.a = -range;
        s.b = range;
        s.x1 = phi * s.a + (1.0 - phi) * s.b;
        s.x2 = (1.0 - phi) * s.a + phi * s.b;
        angles[lane] = s.x1;
    }
    if (2 * lanes < kAcrossFrom) {
        // The two opening probes do not depend on each other: with lanes to spare they share a
        // pass, and the chain of additions is waited for once.
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            pass.x[lanes + lane] = pass.x[lane];
            pass.y[lanes + lane] = pass.y[lane];
            angles[lanes + lane] = search[lane].x2;
        }
        pass.lanes = 2 * lanes;
        sumDistances(pass, angles, sums);
        pass.lanes = lanes;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            search[lane].f1 = sums[lane] / count;
            search[lane].f2 = sums[lanes + lane] / count;
        }
    } else {
        sumDistances(pass, angles, sums);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            search[lane].f1 = sums[lane] / count;
            angles[lane] = search[lane].x2;
        }
        sumDistances(pass, angles, sums);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            search[lane].f2 = sums[lane] / count;
        }
    }

    enum class Probe { none, first, second };
    Probe probes[kLanes];
    for (;;) {
        bool any = false;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            Search& s = search[lane];
            probes[lane] = Probe::none;
            angles[lane] = s.x1;
            if (!(std::abs(s.b - s.a) > precision)) continue;
            any = true;
            if (s.f1 < s.f2) {
                s.b = s.x2;
                s.x2 = s.x1;
                s.f2 = s.f1;
                s.x1 = phi * s.a + (1.0 - phi) * s.b;
                angles[lane] = s.x1;
                probes[lane] = Probe::first;
            } else {
                s.a = s.x1;
                s.x1 = s.x2;
                s.f1 = s.f2;
                s.x2 = (1.0 - phi) * s.a + phi * s.b;
                angles[lane] = s.x2;
                probes[lane] = Probe::second;
            }
        }
        if (!any) break;
        sumDistances(pass, angles, sums);
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            if (probes[lane] == Probe::first) search[lane].f1 = sums[lane] / count;
            if (probes[lane] == Probe::second) search[lane].f2 = sums[lane] / count;
        }
    }
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        const Search& s = search[lane];
        results[lane] = s.f2 < s.f1 ? s.f2 : s.f1;
    }
}

void addLane(Pass& pass, const GestureTemplate& t) {
    pass.points[pass.lanes] = t.points.data();
    ++pass.lanes;
}

// Paths of another length only come from degenerate input; the plain form handles them.
bool searchable(const Pass& pass, const GestureTemplate& t) {
    return pass.n != 0 && t.points.size() == pass.n;
}

void search(const GeometricRecognizer& recognizer, Pass& pass, double* results) {
    searchLanes(pass, recognizer.searchAngleRange, recognizer.searchAnglePrecision, recognizer.goldenRatio,
                results);
}

// Keeps the first strictly smallest distance below the largest double, as recognize's loop does.
void offer(BestMatch& best, std::size_t none, std::size_t index, double distance) {
    if (distance < best.distance || (distance == best.distance && best.index != none && index < best.index)) {
        best = {index, distance};
    }
}

// The pass over the stroke with each point's distance from the centroid, which the bounds need.
Pass startBoundedPass(const Path2D& stroke) {
    Pass pass = startPass(stroke);
    measureRadii(pass);
    return pass;
}

} // namespace

bool supportsVectorWidth(VectorWidth width) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    if (width == VectorWidth::avx2) return avx2;
    if (width == VectorWidth::avx512) return avx512;
#endif
    return width == VectorWidth::portable;
}

void limitVectorWidth(VectorWidth widest) {
    widestAllowed.store(widest, std::memory_order_relaxed);
}

double lowerBoundAtAnyAngle(const Path2D& stroke, const GestureTemplate& aTemplate) {
    if (stroke.empty() || aTemplate.points.size() != stroke.size()) return std::nan("");
    return lowerBound(startBoundedPass(stroke), aTemplate);
}

void distancesAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates,
                          std::vector<double>& distances) {
    distances.assign(candidates.size(), 0.0);
    Pass pass = startPass(stroke);
    std::size_t owners[kLanes];
    double results[kLanes];
    std::size_t next = 0;
    while (next < candidates.size()) {
        pass.lanes = 0;
        for (; next < candidates.size() && pass.lanes < kLanes; ++next) {
            const GestureTemplate& t = *candidates[next];
            if (!searchable(pass, t)) {
                distances[next] = recognizer.distanceAtBestAngle(stroke, t);
                continue;
            }
            owners[pass.lanes] = next;
            addLane(pass, t);
        }
        if (pass.lanes == 0) break;
        search(recognizer, pass, results);
        for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
            distances[owners[lane]] = results[lane];
        }
    }
}

// Searches the candidates in the order of their bounds, so that the likely winner comes first
// and its distance rules out the rest; a candidate is skipped only when its bound exceeds the best
// distance so far, so it would have lost outright, ties included.
BestMatch bestAtBestAngle(const GeometricRecognizer& recognizer, const Path2D& stroke,
                          const std::vector<const GestureTemplate*>& candidates) {
    const std::size_t none = candidates.size();
    BestMatch best{none, kLargest};
    Pass pass = startBoundedPass(stroke);
    std::vector<Ranked>& order = ranking;
    order.clear();
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const GestureTemplate& t = *candidates[k];
        if (!searchable(pass, t)) {
            offer(best, none, k, recognizer.distanceAtBestAngle(stroke, t));
            continue;
        }
        const double bound = lowerBound(pass, t);
        // Not-a-number rules nothing out: searched first, never skipped.
        order.push_back({std::isnan(bound) ? -std::numeric_limits<double>::infinity() : bound, k});
    }
    std::sort(order.begin(), order.end(), [](const Ranked& a, const Ranked& b) {
        return a.bound < b.bound || (a.bound == b.bound && a.index < b.index);
    });

    std::size_t owners[kLanes];
    double results[kLanes];
    std::size_t next = 0;
    // The first block holds the likely contenders, the lowest bound and those near it: a clean
    // symbol's distance then usually rules out every other template, and the templates a scribble
    // leaves close are searched side by side rather than one block after another.
    std::size_t width = 1;
    while (width < std::min(kLanes, order.size()) &&
           order[width].bound <= kContenders * order.front().bound) {
        ++width;
    }
    while (next < order.size()) {
        pass.lanes = 0;
        for (; next < order.size() && pass.lanes < width; ++next) {
            if (order[next].bound > best.distance) continue;
            owners[pass.lanes] = order[next].index;
            addLane(pass, *candidates[order[next].index]);
        }
        if (pass.lanes == 0) break;
        search(recognizer, pass, results);
        for (std::size_t lane = 0; lane < pass.lanes; ++lane) {
            offer(best, none, owners[lane], results[lane]);
        }
        width = kLanes;
    }
    return best;
}

} // namespace DollarRecognizer::detail
