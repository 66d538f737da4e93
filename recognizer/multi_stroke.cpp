// Multi-stroke templates: each is expanded at activation into single-stroke variants, one for
// every order of its strokes and every drawing direction of each; a drawn gesture is joined into
// one path and compared with the variants that start in about the same direction.
#include "recognizer/geometric_recognizer.h"
#include "recognizer/golden_search.h"
#include "recognizer/path_ops.h"
#include "recognizer/sample_multistroke_gestures.h"

#include <cmath>
#include <cstddef>
#include <iostream>
#include <limits>
#include <utility>

namespace DollarRecognizer {
namespace {

// Start value of the minimum in the protractor loop, and the score handed back for a distance of
// exactly zero, where 1 / best would be infinite.
constexpr double kLargest = std::numeric_limits<double>::max();

// Buffers that keep their capacity between calls of Multirecognize. The candidates point into
// unistrokeSets, so they mean something only during the call that filled them.
struct MultirecognizeScratch {
    Path2D path;
    Path2D normalized;
    std::vector<const GestureTemplate*> candidates;
    // candidateSets[i] is the index in unistrokeSets of the set that holds candidates[i]. The two
    // vectors are filled together and must stay parallel, or a match is reported under another
    // template's name.
    std::vector<std::size_t> candidateSets;
    std::vector<double> distances;
};

// One instance per thread, so the const Multirecognize can write to it without sharing buffers
// between threads.
thread_local MultirecognizeScratch scratch;

} // namespace

int GeometricRecognizer::addMultiStrokesTemplate(std::string name, MultiStrokeGesture strokes) {
    multiStrokeTemplates.emplace_back(std::move(name), std::move(strokes));
    return 0;
}

void GeometricRecognizer::loadMultistrokeTemplates() {
    addMultiStrokesTemplate("T", SampleMultiStrokeGestures::getGestureT());
    addMultiStrokesTemplate("X", SampleMultiStrokeGestures::getGestureX());
    addMultiStrokesTemplate("P", SampleMultiStrokeGestures::getGestureP());
    addMultiStrokesTemplate("D", SampleMultiStrokeGestures::getGestureD());
    addMultiStrokesTemplate("I", SampleMultiStrokeGestures::getGestureI());
    addMultiStrokesTemplate("N", SampleMultiStrokeGestures::getGestureN());
}

// Appends to what is already active: activating a name twice adds its set twice. A template of k
// strokes costs k! * 2^k variants, so 2 strokes give 8, 3 give 48 and 4 give 384. A name that
// matches no stored template is passed over silently.
void GeometricRecognizer::activateMultiStrokesTemplates(const std::vector<std::string>& names) {
    std::cout << "No. of templates in Multi-Stroke database " << multiStrokeTemplates.size() << std::endl;
    for (const MultipleStrokeGestureTemplate& t : multiStrokeTemplates) {
        if (!inTemplates(t.name, names)) continue;
        activeMultiStrokeTemplates.push_back(t);
        // strokeOrder, strokeOrders and unistrokeTemplates are working members shared by the
        // helpers below. They are emptied for every template, otherwise orders and variants of the
        // previous one would leak into this set.
        strokeOrder.clear();
        strokeOrders.clear();
        for (std::size_t i = 0; i < t.strokes.size(); ++i) {
            strokeOrder.push_back(static_cast<std::int32_t>(i));
        }
        HeapPermute(static_cast<int>(t.strokes.size()));
        const std::vector<Path2D> unistrokes = MakeUnistrokes(t.strokes);
        unistrokeTemplates.clear();
        for (const Path2D& path : unistrokes) {
            UnistrokeTemplate(path, t.name);
        }
        // Copies the finished variants as one set per activated template. A template without
        // strokes yields an empty set, which later contributes no candidates.
        unistrokeSets.push_back(unistrokeTemplates);
    }
}

// Heap's method; n beyond the permutation's length would swap outside it and yields nothing.
void GeometricRecognizer::HeapPermute(int n) {
    if (n > static_cast<int>(strokeOrder.size())) return;
    if (n == 1) {
        strokeOrders.push_back(strokeOrder);
        return;
    }
    // Each pass puts another stroke in the last place and permutes those before it. For three
    // strokes the orders come out as 012, 102, 201, 021, 120, 210.
    for (int i = 0; i < n; ++i) {
        HeapPermute(n - 1);
        const auto last = static_cast<std::size_t>(n - 1);
        if (n % 2 == 1) {
            std::swap(strokeOrder[0], strokeOrder[last]);
        } else {
            std::swap(strokeOrder[static_cast<std::size_t>(i)], strokeOrder[last]);
        }
    }
}

// Bit i of b reverses the i-th stroke of the order; b = 0 keeps every registered direction.
std::vector<Path2D> GeometricRecognizer::MakeUnistrokes(const MultiStrokeGesture& strokes) const {
    std::vector<Path2D> unistrokes;
    for (const std::vector<std::int32_t>& order : strokeOrders) {
        const std::size_t k = order.size();
        // Counts through the 2^k direction patterns. With order {1, 0} and b = 2, bit 0 is clear,
        // so stroke 1 runs forward, and bit 1 is set, so stroke 0 follows reversed. The strokes
        // are joined end to start, so resampling treats the pen's jump between them as a straight
        // segment.
        for (std::size_t b = 0; b < (std::size_t{1} << k); ++b) {
            Path2D unistroke;
            for (std::size_t i = 0; i < k; ++i) {
                const auto index = static_cast<std::size_t>(order[i]);
                if (index >= strokes.size()) continue;
                const Path2D& stroke = strokes[index];
                if (((b >> i) & 1U) != 0) {
                    unistroke.insert(unistroke.end(), stroke.rbegin(), stroke.rend());
                } else {
                    unistroke.insert(unistroke.end(), stroke.begin(), stroke.end());
                }
            }
            unistrokes.push_back(std::move(unistroke));
        }
    }
    return unistrokes;
}

// Adds one variant to unistrokeTemplates. The starting direction and the vector are taken from the
// normalised path, because Multirecognize measures the drawn gesture after the same normalisation;
// taken from the raw points they would not be comparable.
Path2D GeometricRecognizer::UnistrokeTemplate(const Path2D& points, std::string name) {
    Path2D normalized = normalizePath(points);
    const Point2D start = CalcStartUnitVector(normalized, startAngleIndex);
    std::vector<double> vector = vectorize(normalized);
    unistrokeTemplates.emplace_back(std::move(name), normalized, start, std::move(vector));
    return normalized;
}

// Joins the strokes in the order and direction given. Multirecognize does the same join into its
// reused buffer, so a change to one belongs in the other.
Path2D GeometricRecognizer::CombineStrokes(const MultiStrokeGesture& strokes) const {
    Path2D path;
    for (const Path2D& stroke : strokes) {
        path.insert(path.end(), stroke.begin(), stroke.end());
    }
    return path;
}

namespace {

// A path too short to hold the point at the index has no starting direction: not-a-number fails
// every angle test.
Point2D startUnitVector(const Path2D& points, double index) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The negated test also turns away a not-a-number index, which could not be converted to an
    // integer below.
    if (!(index >= 0.0) || index >= static_cast<double>(points.size())) return {nan, nan};
    const Point2D& p = points[static_cast<std::size_t>(index)];
    const double dx = p.x - points.front().x;
    const double dy = p.y - points.front().y;
    // A point that coincides with the first has length zero, and 0 / 0 gives not-a-number, which
    // the angle test rejects too. An offset of (3, 4) gives (0.6, 0.8).
    const double length = std::sqrt(dx * dx + dy * dy);
    return {dx / length, dy / length};
}

} // namespace

Point2D GeometricRecognizer::CalcStartUnitVector(const Path2D& points, double index) const {
    return startUnitVector(points, index);
}

double GeometricRecognizer::AngleBetweenUnitVectors(Point2D a, Point2D b) const {
    double n = a.x * b.x + a.y * b.y;
    // The dot product of two equal unit vectors can come out as 1.0000000000000002, where acos
    // would give not-a-number. Values in range keep their bits, and not-a-number passes through to
    // the result.
    if (n < -1.0 || n > 1.0) n = Round(n, 5);
    return std::acos(n);
}

// Any method but "protractor" selects the rotation search. Failure is told by the name "Unknown",
// not by the score: that is 0 with no active set and 1 when nothing matched, and 1 is also the
// search's score for a perfect match.
RecognitionResult GeometricRecognizer::Multirecognize(const MultiStrokeGesture& strokes,
                                                      const std::string& method) const {
    const bool protractor = method == "protractor";
    if (protractor) std::cout << "using protactor" << std::endl;
    Path2D& path = scratch.path;
    path.clear();
    for (const Path2D& stroke : strokes) {
        path.insert(path.end(), stroke.begin(), stroke.end());
    }
    if (unistrokeSets.empty()) {
        std::cout << "No templates loaded so no symbols to match." << std::endl;
        return {"Unknown", 0.0};
    }
    detail::normalizeInto(path, {pointCount, squareSize, rotationInvariant}, scratch.normalized);
    const Path2D& normalized = scratch.normalized;
    const Point2D start = startUnitVector(normalized, startAngleIndex);

    scratch.candidates.clear();
    scratch.candidateSets.clear();
    for (std::size_t set = 0; set < unistrokeSets.size(); ++set) {
        for (const GestureTemplate& variant : unistrokeSets[set]) {
            // Written as a negated <= so that a not-a-number angle skips the variant; a plain >
            // would let it through. An empty gesture therefore ends with no candidates.
            if (!(AngleBetweenUnitVectors(start, variant.startUnitVector) <= startAngleThreshold)) continue;
            scratch.candidates.push_back(&variant);
            scratch.candidateSets.push_back(set);
        }
    }
    if (!protractor) {
        const detail::BestMatch match = detail::bestAtBestAngle(*this, normalized, scratch.candidates);
        // An index equal to the size covers both an empty candidate list and one without a usable
        // distance.
        if (match.index == scratch.candidates.size()) {
            std::cout << "Couldn't find a good match." << std::endl;
            return {"Unknown", 1.0};
        }
        // The variants of a set share one name, so the first one's will do, and the set cannot be
        // empty because the match came from it. A mean distance of zero scores 1, one of
        // halfDiagonal scores 0, and a larger one goes negative.
        return {unistrokeSets[scratch.candidateSets[match.index]].front().name,
                1.0 - match.distance / halfDiagonal};
    }

    std::vector<double>& distances = scratch.distances;
    distances.clear();
    const std::vector<double> vector = vectorize(normalized);
    for (const GestureTemplate* variant : scratch.candidates) {
        std::cout << "using protactor" << std::endl;
        distances.push_back(optimalCosineDistance(vector, variant->vectorized));
    }
    double best = kLargest;
    std::size_t bestSet = 0;
    bool found = false;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        // The strict comparison keeps the earliest of equal distances and passes over
        // not-a-number, which optimalCosineDistance returns for vectors of different lengths.
        if (distances[i] < best) {
            best = distances[i];
            bestSet = scratch.candidateSets[i];
            found = true;
        }
    }
    if (!found) {
        std::cout << "Couldn't find a good match." << std::endl;
        return {"Unknown", 1.0};
    }
    // The score is the reciprocal of an angle, so 0.1 radians scores 10. It is on another scale
    // than the rotation search's and the two cannot be compared.
    return {unistrokeSets[bestSet].front().name, best == 0.0 ? kLargest : 1.0 / best};
}

} // namespace DollarRecognizer
