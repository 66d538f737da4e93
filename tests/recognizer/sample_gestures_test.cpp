/*
 * Pins the built-in sample strokes in two ways. The shape suite compares each stroke with a table
 * row of exact points, step directions and coordinate bounds, after checking the point count that
 * makes the row's indexes valid. The outcome suite sends each stroke through a recogniser set up
 * with the game's templates, as it is and in transformed copies, and checks which name comes back.
 * Separate tests cover what the rows don't express, such as how much of a stroke's length lies in
 * its first step and how the multi-stroke letters are divided.
 */
#include "recognizer/sample_gestures.h"
#include "recognizer/sample_multistroke_gestures.h"
#include "recognizer_fixtures.h"

#include <algorithm>
#include <cmath>

namespace recognizer_test {
namespace {

using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::RecognitionResult;
using DollarRecognizer::SampleGestures;
using DollarRecognizer::SampleMultiStrokeGestures;

// Point numbers count from 1, as in the template descriptions.
struct PointAt {
    int number;
    double x;
    double y;
};

enum class Axis { x, y };
// Directions refer to the coordinate's value, not to up or down on a screen. rises and falls are
// strict, so two equal neighbours break them; neverFalls and neverRises accept equal neighbours.
enum class Step { rises, falls, neverFalls, neverRises, stays };

// Each step from point `from` to point `to` moves along the axis as stated.
struct AxisRun {
    Axis axis;
    int from;
    // The last point reached, so a run checks to - from steps. Neighbouring runs share their
    // turning point, as 3 to 27 and 27 to 47 do in the Caret row.
    int to;
    Step step;
};

// Points `from` to `to` lie within [lo, hi] on the axis; turning points are pinned by these.
struct Bound {
    Axis axis;
    int from;
    int to;
    // Both limits are inclusive.
    double lo;
    double hi;
};

struct SingleStrokeCase {
    const char* name;
    // The function that builds the stroke; the test calls it, so a row holds only expectations.
    Path2D (*points)();
    std::size_t count;
    // The exact smallest and largest coordinates over the whole stroke, not a tolerance band.
    double xLow, xHigh, yLow, yHigh;
    double length;
    std::vector<PointAt> exact;
    std::vector<AxisRun> runs;
    // With whole-number coordinates, a limit one short of a peak keeps other points from reaching
    // it. In the Caret row point 27 has y 244 while points 2 to 26 and 28 to 47 stay at or below
    // 243, so past the first point the peak belongs to point 27 alone.
    std::vector<Bound> bounds;
};

constexpr Axis X = Axis::x;
constexpr Axis Y = Axis::y;
// Marks the open side of a bound; it lies far beyond the coordinates in the table, which stay near
// 1000 at most.
constexpr double kAny = 1e9;

// The table is built on the first call and lives until the program ends, so it does not depend on
// the order in which globals are initialised. To change a sample stroke, update its row's count,
// extremes and length along with the points, since these are checked separately.
const std::vector<SingleStrokeCase>& singleStrokeCases() {
    // clang-format off
    static const std::vector<SingleStrokeCase> cases = {
        {"Caret", SampleGestures::getGestureCaret, 47, 90, 166, 146, 666, 706.9,
         {{1, 131, 666}, {2, 90, 162}, {27, 140, 244}, {47, 166, 146}},
         {{X, 2, 47, Step::neverFalls}, {Y, 3, 27, Step::rises}, {Y, 27, 47, Step::falls}},
         {{Y, 2, 26, 0, 243}, {Y, 28, 47, 0, 243}}},
        {"V", SampleGestures::getGestureV, 47, 89, 166, 146, 244, 203.4,
         {{1, 89, 164}, {2, 90, 162}, {3, 92, 162}, {4, 94, 164}, {27, 140, 244},
          {44, 162, 155}, {45, 164, 150}, {46, 165, 148}, {47, 166, 146}},
         {{X, 1, 47, Step::neverFalls}, {Y, 3, 27, Step::rises}, {Y, 27, 47, Step::falls}},
         {{Y, 1, 26, 0, 243}, {Y, 28, 47, 0, 243}}},
        {"Horizontal", SampleGestures::getGestureHorizontal, 69, 156, 459, 345, 356, 306.3,
         {{1, 156, 346}, {2, 158, 346}, {3, 164, 346}, {4, 168, 346},
          {66, 444, 354}, {67, 452, 356}, {68, 457, 356}, {69, 459, 356}},
         {{X, 1, 69, Step::rises}, {Y, 7, 36, Step::stays}, {Y, 36, 69, Step::neverFalls}},
         {{Y, 7, 36, 345, 345}, {Y, 1, 6, 346, 356}, {Y, 37, 69, 346, 356}}},
        {"Vertical", SampleGestures::getGestureVertical, 71, 170, 178, 750, 1012, 264.1,
         {{1, 170, 1012}, {2, 170, 1010}, {3, 170, 1008}, {4, 170, 1006},
          {68, 178, 754}, {69, 178, 752}, {70, 178, 750}, {71, 178, 750}},
         {{Y, 1, 71, Step::neverRises}, {X, 1, 71, Step::neverFalls}},
         {}},
        {"W", SampleGestures::getGestureW, 103, 117, 382, 246, 567, 1067.6,
         {{1, 117, 246}, {2, 119, 248}, {3, 120, 255}, {4, 121, 263}, {25, 176, 553}, {27, 178, 553},
          {46, 226, 365}, {68, 315, 567}, {70, 317, 567}, {99, 380, 250}, {101, 382, 250},
          {102, 381, 254}, {103, 379, 256}},
         {{X, 1, 101, Step::neverFalls}, {Y, 1, 25, Step::rises}, {Y, 25, 27, Step::stays},
          {Y, 27, 46, Step::falls}, {Y, 46, 68, Step::rises}, {Y, 68, 70, Step::stays},
          {Y, 70, 99, Step::falls}, {Y, 99, 101, Step::stays}},
         {}},
        {"M", SampleGestures::getGestureM, 157, 131, 430, 193, 666, 1445.4,
         {{1, 131, 666}, {2, 133, 661}, {3, 133, 656}, {4, 134, 649}, {36, 187, 223}, {38, 189, 223},
          {75, 291, 461}, {77, 293, 461}, {110, 390, 193}, {154, 430, 629}, {155, 430, 630},
          {156, 430, 631}, {157, 428, 632}},
         {{X, 1, 156, Step::neverFalls}, {Y, 1, 36, Step::falls}, {Y, 36, 38, Step::stays},
          {Y, 38, 75, Step::rises}, {Y, 75, 77, Step::stays}, {Y, 77, 110, Step::falls},
          {Y, 110, 156, Step::rises}},
         {}},
        {"Z", SampleGestures::getGestureZ, 77, 131, 280, 220, 429, 696.9,
         {{1, 240, 220}, {2, 154, 429}, {21, 271, 421}, {22, 271, 419}, {23, 271, 417}, {58, 131, 286},
          {59, 131, 284}, {74, 263, 284}, {75, 271, 284}, {76, 278, 282}, {77, 280, 282}},
         {{Y, 2, 21, Step::neverRises}, {X, 2, 21, Step::neverFalls}, {X, 21, 23, Step::stays},
          {X, 23, 58, Step::neverRises}, {Y, 23, 58, Step::falls}, {Y, 59, 75, Step::stays},
          {X, 59, 77, Step::neverFalls}},
         {{Y, 2, 21, 421, 429}}},
        {"Custom1", SampleGestures::getGestureCustom1, 127, 193, 435, 683, 908, 827.3,
         {{1, 193, 849}, {2, 194, 849}, {3, 195, 849}, {4, 198, 849}, {32, 340, 842}, {44, 382, 874},
          {48, 382, 895}, {51, 369, 908}, {53, 362, 908}, {61, 335, 872}, {72, 332, 757}, {86, 267, 683},
          {88, 256, 683}, {99, 211, 710}, {101, 211, 716}, {107, 241, 724}, {109, 253, 724},
          {124, 421, 698}, {125, 433, 697}, {126, 435, 697}, {127, 435, 697}},
         {{X, 1, 32, Step::rises}, {X, 44, 48, Step::stays}, {Y, 44, 48, Step::rises},
          {Y, 51, 53, Step::stays}, {X, 51, 53, Step::falls}, {Y, 61, 72, Step::falls},
          {X, 61, 72, Step::neverRises}, {Y, 86, 88, Step::stays}, {X, 86, 88, Step::falls},
          {X, 99, 101, Step::stays}, {Y, 99, 101, Step::rises}, {Y, 107, 109, Step::stays},
          {X, 107, 109, Step::rises}, {X, 109, 127, Step::neverFalls}},
         {{Y, 1, 32, 841, 849},
          {X, 33, 43, -kAny, 381},
          {X, 49, 50, -kAny, 381},
          {Y, 1, 50, -kAny, 907},
          {Y, 54, 127, -kAny, 907},
          {X, 61, 72, 332, 335},
          {Y, 1, 85, 684, kAny},
          {Y, 89, 127, 684, kAny},
          {X, 88, 98, 212, kAny},
          {X, 102, 106, 212, kAny},
          {Y, 101, 106, -kAny, 723},
          {Y, 110, 127, -kAny, 723}}},
        {"Custom2", SampleGestures::getGestureCustom2, 75, 150, 278, 826, 988, 466.1,
         {{1, 278, 985}, {2, 277, 985}, {3, 277, 984}, {4, 276, 981}, {26, 185, 855}, {27, 185, 853},
          {37, 217, 826}, {39, 226, 826}, {43, 271, 861}, {44, 271, 866}, {72, 152, 987}, {73, 151, 987},
          {74, 151, 988}, {75, 150, 988}},
         {{X, 1, 26, Step::neverRises}, {Y, 1, 26, Step::neverRises}, {X, 26, 27, Step::stays},
          {Y, 37, 39, Step::stays}, {X, 37, 39, Step::rises}, {X, 43, 44, Step::stays},
          {X, 44, 72, Step::neverRises}, {Y, 44, 72, Step::neverFalls}},
         {{X, 1, 25, 186, kAny},
          {X, 28, 43, 186, kAny},
          {Y, 1, 36, 827, kAny},
          {Y, 40, 75, 827, kAny},
          {X, 27, 42, -kAny, 270},
          {X, 45, 75, -kAny, 270}}},
    };
    // clang-format on
    return cases;
}

// Lets the runs and bounds name their axis as data, so one loop serves both coordinates.
double along(const Point2D& p, Axis axis) {
    return axis == Axis::x ? p.x : p.y;
}

bool steps(double from, double to, Step step) {
    switch (step) {
    case Step::rises:
        return to > from;
    case Step::falls:
        return to < from;
    case Step::neverFalls:
        return to >= from;
    case Step::neverRises:
        return to <= from;
    case Step::stays:
        // Exact equality is fitting for these doubles because the shape test also requires
        // whole-number coordinates.
        return to == from;
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new Step is left unhandled.
    return false;
}

class SingleStrokeTemplate : public testing::TestWithParam<SingleStrokeCase> {};

TEST_P(SingleStrokeTemplate, KeepsItsDescribedShape) {
    const SingleStrokeCase& c = GetParam();
    const Path2D points = c.points();
    // Must stop the test on failure: the loops below index points by the row's numbers, which go
    // up to this count.
    ASSERT_EQ(points.size(), c.count);
    for (const Point2D& p : points) {
        // Whole numbers are what let a bound of 243 mean strictly below 244.
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    const GeometricRecognizer r;
    EXPECT_NEAR(r.pathLength(points), c.length, 0.1);
    // minmax_element returns iterators, hence the arrows below; they are valid to read because the
    // count check has ruled out an empty stroke.
    const auto [minX, maxX] = std::minmax_element(
        points.begin(), points.end(), [](const Point2D& a, const Point2D& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        points.begin(), points.end(), [](const Point2D& a, const Point2D& b) { return a.y < b.y; });
    EXPECT_EQ(minX->x, c.xLow);
    EXPECT_EQ(maxX->x, c.xHigh);
    EXPECT_EQ(minY->y, c.yLow);
    EXPECT_EQ(maxY->y, c.yHigh);
    for (const PointAt& e : c.exact) {
        // Table numbers start at 1 and vector indexes at 0.
        EXPECT_EQ(points[e.number - 1], Point2D(e.x, e.y)) << "point " << e.number;
    }
    for (const AxisRun& run : c.runs) {
        // Compares point i with point i + 1 in table numbering, so the loop ends one before
        // run.to. The run from 2 to 47 makes 45 comparisons.
        for (int i = run.from; i < run.to; ++i) {
            EXPECT_TRUE(steps(along(points[i - 1], run.axis), along(points[i], run.axis), run.step))
                << "step from point " << i;
        }
    }
    for (const Bound& bound : c.bounds) {
        // Unlike a run, a bound concerns single points, so its last point is included.
        for (int i = bound.from; i <= bound.to; ++i) {
            const double v = along(points[i - 1], bound.axis);
            EXPECT_TRUE(v >= bound.lo && v <= bound.hi) << "point " << i << " at " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SampleGestures, SingleStrokeTemplate, testing::ValuesIn(singleStrokeCases()),
                         [](const testing::TestParamInfo<SingleStrokeCase>& param) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and made only of letters, digits and
                             // underscores.
                             return param.param.name;
                         });

TEST(SampleGestures, CaretIsTheVWithAFarFirstPoint) {
    const GeometricRecognizer r;
    const Path2D caret = SampleGestures::getGestureCaret();
    const Path2D v = SampleGestures::getGestureV();
    // Passing both end iterators makes a difference in length count as unequal instead of reading
    // past the shorter stroke.
    EXPECT_TRUE(std::equal(caret.begin() + 1, caret.end(), v.begin() + 1, v.end()));
    EXPECT_NE(caret.front(), v.front());
    const double first = r.getDistance(caret[0], caret[1]);
    EXPECT_NEAR(first, 505.7, 0.05);
    // From (131, 666) to (90, 162) is 505.7 of 706.9 in all. Points are resampled at equal
    // distances, so about 91 of the 127 gaps fall on this one step, and the first point weighs
    // heavily in the match.
    EXPECT_NEAR(first / r.pathLength(caret), 0.72, 0.01);
}

TEST(SampleGestures, ZStartsWithAStrayPoint) {
    const GeometricRecognizer r;
    const Path2D z = SampleGestures::getGestureZ();
    const double first = r.getDistance(z[0], z[1]);
    // The step from (240, 220) to (154, 429), about a third of the whole length.
    EXPECT_NEAR(first, 226.0, 0.05);
    EXPECT_NEAR(first / r.pathLength(z), 0.32, 0.01);
}

TEST(SampleMultiStrokeGestures, HaveTheirStrokeAndPointCounts) {
    struct Letter {
        MultiStrokeGesture strokes;
        std::vector<std::size_t> counts;
    };
    const std::vector<Letter> letters = {
        {SampleMultiStrokeGestures::getGestureT(), {2, 2}},
        {SampleMultiStrokeGestures::getGestureX(), {2, 2}},
        {SampleMultiStrokeGestures::getGestureP(), {2, 21}},
        {SampleMultiStrokeGestures::getGestureD(), {2, 24}},
        {SampleMultiStrokeGestures::getGestureI(), {2, 2, 2}},
        {SampleMultiStrokeGestures::getGestureN(), {2, 2, 2}},
    };
    for (const Letter& letter : letters) {
        std::vector<std::size_t> counts;
        for (const Path2D& stroke : letter.strokes) {
            counts.push_back(stroke.size());
        }
        // Comparing whole vectors checks the number of strokes, their order and their sizes at
        // once, and a failure prints both lists.
        EXPECT_EQ(counts, letter.counts);
    }
    const MultiStrokeGesture i = SampleMultiStrokeGestures::getGestureI();
    // The first two strokes of this letter are the same points, so a change to one alone fails
    // here.
    EXPECT_EQ(i[0], i[1]);
}

struct OutcomeCase {
    const char* name;
    Path2D (*points)();
    // The name expected for the untouched stroke. It differs from the row's own name for Vertical
    // and Z, which the game does not activate, so the closest active template wins instead.
    const char* raw;
    // Empty where the game never meets the transformed template.
    const char* halfTurned;
    const char* yNegatedReversed;
};

class BuiltInOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(BuiltInOutcome, IsRecognisedAsDescribed) {
    const OutcomeCase& c = GetParam();
    // Built anew for each row, with only the game's eight names active.
    const GeometricRecognizer r = gameRecognizer();
    const Path2D points = c.points();
    const RecognitionResult raw = r.recognize(points, "goldenSearch");
    EXPECT_EQ(raw.name, c.raw);
    // Converting to std::string compares the text; == on two char pointers would compare
    // addresses. A score is pinned only where the stroke is recognised as itself.
    if (std::string(c.raw) == c.name) {
        // A template matched with its own stroke is expected between 0.976 and 0.984, not at 1.
        EXPECT_NEAR(raw.score, 0.98, 0.004);
    }
    if (*c.halfTurned != '\0') {
        const RecognitionResult turned = r.recognize(halfTurned(points), "goldenSearch");
        EXPECT_EQ(turned.name, c.halfTurned);
        // The half-turned copy is expected to score higher than the raw stroke, between 0.996 and
        // 0.998, so the two bands do not overlap.
        EXPECT_NEAR(turned.score, 0.997, 0.001);
    }
    if (*c.yNegatedReversed != '\0') {
        // Only the name is pinned here. The result need not be the row's own: Caret and Custom1
        // both come back as Horizontal after this transform.
        EXPECT_EQ(r.recognize(yNegatedReversed(points), "goldenSearch").name, c.yNegatedReversed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SampleGestures, BuiltInOutcome,
    testing::Values(
        OutcomeCase{"Caret", SampleGestures::getGestureCaret, "Caret", "Caret", "Horizontal"},
        OutcomeCase{"V", SampleGestures::getGestureV, "V", "V", "V"},
        OutcomeCase{"Horizontal", SampleGestures::getGestureHorizontal, "Horizontal", "Horizontal",
                    "Horizontal"},
        OutcomeCase{"Vertical", SampleGestures::getGestureVertical, "V", "", ""},
        OutcomeCase{"W", SampleGestures::getGestureW, "W", "W", "W"},
        OutcomeCase{"M", SampleGestures::getGestureM, "M", "M", "M"},
        OutcomeCase{"Z", SampleGestures::getGestureZ, "V", "", ""},
        OutcomeCase{"Custom1", SampleGestures::getGestureCustom1, "Custom1", "Custom1", "Horizontal"},
        OutcomeCase{"Custom2", SampleGestures::getGestureCustom2, "Custom2", "Custom2", "Custom2"}),
    [](const testing::TestParamInfo<OutcomeCase>& param) { return param.param.name; });

} // namespace
} // namespace recognizer_test
