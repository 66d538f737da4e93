// The store of named single-stroke templates and the matching of one stroke against the active
// ones, by golden-section rotation search or by the closed-form cosine distance.
#include "recognizer/geometric_recognizer.h"
#include "recognizer/golden_search.h"
#include "recognizer/path_ops.h"
#include "recognizer/sample_gestures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <limits>
#include <utility>

namespace DollarRecognizer {
namespace {

// Where the protractor loop's minimum starts, so a distance must be below it to count as a match.
constexpr double kLargest = std::numeric_limits<double>::max();

// Reused by every recognition on this thread so that a warm call allocates nothing.
struct RecognizeScratch {
    // The drawn stroke after normalisation, overwritten by the next call on this thread.
    Path2D stroke;
    // Points into activeTemplates and is rebuilt by every rotation search, since activating more
    // templates can move them in memory.
    std::vector<const GestureTemplate*> candidates;
    std::vector<double> distances;
};

thread_local RecognizeScratch scratch;

} // namespace

// halfDiagonal, about 176.8, is written out with the same 250 as squareSize; the two must change
// together or the scores lose their scale. The starting direction is read at index 12, the
// thirteenth resampled point.
GeometricRecognizer::GeometricRecognizer()
    : halfDiagonal(0.5 * std::sqrt(250.0 * 250.0 + 250.0 * 250.0)), searchAngleRange(15.0),
      searchAnglePrecision(2.0), goldenRatio(0.5 * (-1.0 + std::sqrt(5.0))), pointCount(128), squareSize(250),
      rotationInvariant(false),
      // An eighth of 96 points, whatever pointCount says.
      startAngleIndex(96 * 0.125), startAngleThreshold(Deg2Rad(30.0)) {
    setRotationInvariance(false);
}

// Normalises once at registration, so matching has to normalise the drawn stroke alone. A repeated
// name adds a second template rather than replacing the first.
int GeometricRecognizer::addTemplate(std::string name, const Path2D& points) {
    templates.emplace_back(std::move(name), normalizePath(points));
    return 0;
}

void GeometricRecognizer::loadTemplates() {
    addTemplate("Caret", SampleGestures::getGestureCaret());
    addTemplate("V", SampleGestures::getGestureV());
    addTemplate("Horizontal", SampleGestures::getGestureHorizontal());
    addTemplate("Vertical", SampleGestures::getGestureVertical());
    addTemplate("W", SampleGestures::getGestureW());
    addTemplate("M", SampleGestures::getGestureM());
    addTemplate("Z", SampleGestures::getGestureZ());
    addTemplate("Custom1", SampleGestures::getGestureCustom1());
    addTemplate("Custom2", SampleGestures::getGestureCustom2());
}

bool GeometricRecognizer::inTemplates(const std::string& name, const std::vector<std::string>& names) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Appends copies, so activating a name twice makes it compete twice. An empty list of names
// activates nothing.
void GeometricRecognizer::activateTemplates(const std::vector<std::string>& names) {
    for (const GestureTemplate& t : templates) {
        if (inTemplates(t.name, names)) activeTemplates.push_back(t);
    }
}

// Paths of different lengths come only from degenerate input; infinity keeps them from winning.
double GeometricRecognizer::pathDistance(const Path2D& pts1, const Path2D& pts2) const {
    if (pts1.size() != pts2.size()) return std::numeric_limits<double>::infinity();
    double total = 0.0;
    for (std::size_t i = 0; i < pts1.size(); ++i) {
        total += detail::distance(pts1[i], pts2[i]);
    }
    // The mean keeps distances on one scale whatever the number of points. Two empty paths give 0
    // / 0, and not-a-number loses every comparison with the best so far.
    return total / static_cast<double>(pts1.size());
}

// Turns the original points afresh for the given angle, so rounding does not build up from one
// probe to the next.
double GeometricRecognizer::distanceAtAngle(const Path2D& points, const GestureTemplate& aTemplate,
                                            double rotation) const {
    return pathDistance(rotateBy(points, rotation), aTemplate.points);
}

// The bounds are radians: the search wanders over several turns and settles on any of them.
double GeometricRecognizer::distanceAtBestAngle(const Path2D& points,
                                                const GestureTemplate& aTemplate) const {
    // From -15 to 15 the first probes fall at about -3.54 and 3.54. The pruned search has to agree
    // with this one bit for bit, so even a reordering of the arithmetic here must be carried over
    // there.
    double a = -searchAngleRange;
    double b = searchAngleRange;
    const double phi = goldenRatio;
    double x1 = phi * a + (1.0 - phi) * b;
    double f1 = distanceAtAngle(points, aTemplate, x1);
    double x2 = (1.0 - phi) * a + phi * b;
    double f2 = distanceAtAngle(points, aTemplate, x2);
    // Each pass keeps about 0.618 of the interval, so 30 falls to about 1.67 after six passes. The
    // golden ratio makes the surviving probe land on the other inner position, so a pass needs one
    // new distance: eight in all.
    while (std::abs(b - a) > searchAnglePrecision) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = phi * a + (1.0 - phi) * b;
            f1 = distanceAtAngle(points, aTemplate, x1);
        } else {
            // Ties, and comparisons with not-a-number, also drop the left end.
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = (1.0 - phi) * a + phi * b;
            f2 = distanceAtAngle(points, aTemplate, x2);
        }
    }
    return f2 < f1 ? f2 : f1;
}

// Finds the best turn in closed form instead of searching. The vectors hold x and y alternately; a
// sums the dot products of the point pairs and b the cross products, and atan(b / a) is the turn
// that lines them up. For (1, 0) and (0, 1), a is 0 and b is 1: the turn is a quarter circle and
// the distance comes out as 0. A negative a gives a distance above a quarter circle.
double GeometricRecognizer::optimalCosineDistance(const std::vector<double>& v1,
                                                  const std::vector<double>& v2) const {
    if (v1.size() != v2.size()) return std::numeric_limits<double>::quiet_NaN();
    double a = 0.0;
    double b = 0.0;
    for (std::size_t i = 0; i + 1 < v1.size(); i += 2) {
        a += v1[i] * v2[i] + v1[i + 1] * v2[i + 1];
        b += v1[i] * v2[i + 1] - v1[i + 1] * v2[i];
    }
    const double angle = std::atan(b / a);
    // Rounding carries the cosine of two equal vectors just past 1, where acos gives not-a-number
    // and the best match would be lost; values in range are left untouched.
    return std::acos(std::clamp(a * std::cos(angle) + b * std::sin(angle), -1.0, 1.0));
}

// Check the name to detect failure: "Unknown" comes with 0 when nothing is active but with 1 when
// no template matched, the same score as a perfect rotation search.
RecognitionResult GeometricRecognizer::recognize(const Path2D& points, const std::string& method) const {
    if (activeTemplates.empty()) {
        std::cout << "No templates loaded so no symbols to match." << std::endl;
        return {"Unknown", 0.0};
    }
    detail::normalizeInto(points, {pointCount, squareSize, rotationInvariant}, scratch.stroke);
    if (method != "protractor") {
        scratch.candidates.clear();
        // Takes every active template in order, so the index of the match also serves for
        // activeTemplates. Leaving one out here would need a mapping back, as in Multirecognize.
        for (const GestureTemplate& t : activeTemplates) {
            scratch.candidates.push_back(&t);
        }
        const detail::BestMatch match = detail::bestAtBestAngle(*this, scratch.stroke, scratch.candidates);
        if (match.index == scratch.candidates.size()) {
            std::cout << "Couldn't find a good match." << std::endl;
            return {"Unknown", 1.0};
        }
        return {activeTemplates[match.index].name, 1.0 - match.distance / halfDiagonal};
    }

    std::vector<double>& distances = scratch.distances;
    distances.clear();
    const std::vector<double> stroke = vectorize(scratch.stroke);
    for (const GestureTemplate& t : activeTemplates) {
        // One distance per active template, in the same order, because the loop below turns the
        // position back into a template.
        distances.push_back(optimalCosineDistance(stroke, vectorize(t.points)));
    }
    double best = kLargest;
    int bestIndex = -1;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        // The first of equal distances wins, and not-a-number is passed over.
        if (distances[i] < best) {
            best = distances[i];
            bestIndex = static_cast<int>(i);
        }
    }
    if (bestIndex == -1) {
        std::cout << "Couldn't find a good match." << std::endl;
        return {"Unknown", 1.0};
    }
    // A smaller angle scores higher without an upper limit of 1: 0.5 radians gives 2. An exact
    // match takes the largest double instead of a division by zero.
    return {activeTemplates[static_cast<std::size_t>(bestIndex)].name, best == 0.0 ? kLargest : 1.0 / best};
}

} // namespace DollarRecognizer
