// Whatever the touch layer hands over, recognition returns a result: no crash, no read past a
// path, no endless loop, and a stroke that cannot be normalised never beats a real match.
#include "random_strokes.h"
#include "recognizer/sample_gestures.h"
#include "recognizer/sample_multistroke_gestures.h"
#include "recognizer_fixtures.h"

#include <cmath>
#include <limits>

namespace recognizer_test {
namespace {

using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::RecognitionResult;
using DollarRecognizer::SampleGestures;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// The names a result may carry when a bad stroke is matched, including the one for no match.
bool isKnownName(const std::string& name) {
    for (const char* known : {"Caret", "V", "Horizontal", "W", "M", "Custom1", "Custom2", "Unknown"}) {
        if (name == known) return true;
    }
    return false;
}

// When matchable is false the result has to be "Unknown" with score 1.0. When it is true a match
// is allowed but not demanded, because the geometry still has a usable shape.
struct BadStroke {
    const char* what;
    Path2D points;
    bool matchable;
};

std::vector<BadStroke> badStrokes() {
    std::mt19937 rng(11);
    // The large values overflow at different steps. Near 1e300 the differences are finite but
    // their squares are not. With the largest doubles a width of 1.7e308 - (-1.7e308) is already
    // infinite. In "absorbing", neighbouring doubles at 1e16 are 2 apart, so smaller steps in x
    // are lost. In "denormal", 5e-324 is the smallest positive double, so a fraction of it can
    // round to zero.
    return {
        {"empty", {}, false},
        {"one_point", {{3, 4}}, false},
        {"nan_point", {{0, 0}, {kNaN, 10}, {20, 0}}, false},
        {"infinite_point", {{0, 0}, {kInf, 10}, {20, 0}}, false},
        {"minus_infinity", {{-kInf, -kInf}, {0, 0}, {10, 10}}, false},
        {"near_1e300", {{1e300, -1e300}, {-1.5e300, 1e300}, {1.7e300, 1.6e300}}, true},
        {"largest_doubles", {{-1.7e308, 0}, {1.7e308, 1.7e308}, {0, -1.7e308}}, true},
        // An interpolated point rounds back onto its predecessor here, again and again.
        {"absorbing", {{1e16, 0}, {1e16 + 2, 0}, {1e16 + 2, 50}}, true},
        // The interval underflows to zero while the segment has length.
        {"denormal", {{0, 0}, {5e-324, 0}, {5e-324, 5e-324}}, true},
        {"hundred_thousand_points", randomWalk(rng, 100000), true},
    };
}

class BadInput : public testing::TestWithParam<BadStroke> {};

TEST_P(BadInput, RecognizeReturnsAResult) {
    const GeometricRecognizer r = gameRecognizer();
    for (const char* method : {"goldenSearch", "protractor"}) {
        RecognitionResult result{"", 0.0};
        // The output is captured because the protractor matcher prints a line as it works.
        capturedStdout([&] { result = r.recognize(GetParam().points, method); });
        EXPECT_TRUE(isKnownName(result.name)) << method << ": " << result.name;
        if (!GetParam().matchable) {
            EXPECT_EQ(result.name, "Unknown") << method;
            EXPECT_EQ(result.score, 1.0) << method;
        }
    }
}

TEST_P(BadInput, ResampleNeverExceedsThePointCount) {
    const GeometricRecognizer r;
    // An upper bound and not an equality, since an empty path stays empty. Strokes whose steps
    // round away could otherwise keep adding points without end.
    EXPECT_LE(r.resample(GetParam().points).size(), 128U);
}

TEST_P(BadInput, MultirecognizeReturnsAResult) {
    GeometricRecognizer r;
    r.loadMultistrokeTemplates();
    capturedStdout([&] { r.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"}); });
    const Path2D& points = GetParam().points;
    // Rounds down: an empty path gives two empty strokes, and a single point gives an empty stroke
    // followed by a stroke of one point.
    const std::size_t half = points.size() / 2;
    const MultiStrokeGesture split = {
        Path2D(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(half)),
        Path2D(points.begin() + static_cast<std::ptrdiff_t>(half), points.end())};
    // Joining the two halves gives back the same points in the same order, so matchable holds for
    // the split form too.
    for (const MultiStrokeGesture& strokes : {MultiStrokeGesture{points}, split}) {
        for (const char* method : {"goldenSearch", "protractor"}) {
            RecognitionResult result{"", 0.0};
            capturedStdout([&] { result = r.Multirecognize(strokes, method); });
            EXPECT_FALSE(result.name.empty()) << method;
            if (!GetParam().matchable) {
                EXPECT_EQ(result.name, "Unknown") << method;
            }
        }
    }
}

// The label becomes part of the test name, so each one must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Recognizer, BadInput, testing::ValuesIn(badStrokes()),
                         [](const testing::TestParamInfo<BadStroke>& param) { return param.param.what; });

TEST(BadInput, MultirecognizeWithoutStrokesFindsNoMatch) {
    GeometricRecognizer r;
    r.loadMultistrokeTemplates();
    capturedStdout([&] { r.activateMultiStrokesTemplates({"T"}); });
    // No strokes at all and two empty strokes both join to an empty path, and must end in the same
    // result and message.
    for (const MultiStrokeGesture& strokes : {MultiStrokeGesture{}, MultiStrokeGesture{{}, {}}}) {
        const std::string out = capturedStdout([&] {
            const RecognitionResult result = r.Multirecognize(strokes, "goldenSearch");
            EXPECT_EQ(result.name, "Unknown");
            EXPECT_EQ(result.score, 1.0);
        });
        EXPECT_EQ(out, "Couldn't find a good match.\n");
    }
}

// Templates that cannot be normalised sit before a real one; a real stroke still finds the real one.
TEST(BadInput, DegenerateTemplatesNeverWin) {
    // The degenerate templates come first, so each is compared before a real best distance exists.
    // "tap" and "still" have no length, "flat" has no height and "empty" has no points.
    GeometricRecognizer r;
    r.addTemplate("tap", {{5, 5}});
    r.addTemplate("still", {{5, 5}, {5, 5}, {5, 5}});
    r.addTemplate("flat", {{0, 5}, {100, 5}});
    r.addTemplate("empty", {});
    r.addTemplate("V", SampleGestures::getGestureV());
    r.activateTemplates({"tap", "still", "flat", "empty", "V"});
    for (const char* method : {"goldenSearch", "protractor"}) {
        // The stroke is a W but no W is active, so "V" is the one real template left to win.
        EXPECT_EQ(r.recognize(SampleGestures::getGestureW(), method).name, "V") << method;
    }
}

TEST(BadInput, PathDistanceOfDifferentLengthsLosesToAnyFiniteDistance) {
    const GeometricRecognizer r;
    // A search that starts its best distance at the largest double takes a candidate only if it is
    // smaller. Negating that comparison accepts the largest double, infinity and NaN alike, and
    // none of these can win.
    const double d = r.pathDistance({{0, 0}, {1, 1}, {2, 2}}, {{0, 0}});
    EXPECT_FALSE(d < std::numeric_limits<double>::max());
    EXPECT_FALSE(r.pathDistance({{0, 0}}, {{0, 0}, {1, 1}, {2, 2}}) < std::numeric_limits<double>::max());
}

TEST(BadInput, CosineDistanceOfMismatchedVectorsReadsNothingBeyond) {
    const GeometricRecognizer r;
    // Lengths 3 and 2 differ, so the answer is NaN. In the next check the lengths agree but are
    // odd: the values are read as x,y pairs, so 5 and 7 belong to no pair and the distance is that
    // of {1, 0} to itself, 0.
    EXPECT_TRUE(std::isnan(r.optimalCosineDistance({1, 0, 0}, {1, 0})));
    EXPECT_NEAR(r.optimalCosineDistance({1, 0, 5}, {1, 0, 7}), 0.0, 1e-7);
}

TEST(BadInput, StartVectorOfAShortPathIsNotANumber) {
    const GeometricRecognizer r;
    // Index 12 needs 13 points. The longest path here has 12, so its last index is 11.
    for (const Path2D& path : {Path2D{}, Path2D{{1, 1}}, Path2D(12, Point2D(3, 4))}) {
        const Point2D v = r.CalcStartUnitVector(path, 12.0);
        EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y)) << path.size();
    }
    // A negative index and an index that is not a number must give NaN as well.
    EXPECT_TRUE(std::isnan(r.CalcStartUnitVector(Path2D(20, Point2D(3, 4)), -1.0).x));
    EXPECT_TRUE(std::isnan(r.CalcStartUnitVector(Path2D(20, Point2D(3, 4)), kNaN).x));
}

TEST(BadInput, EmptyPathsPassThroughEveryStep) {
    const GeometricRecognizer r;
    EXPECT_TRUE(r.resample({}).empty());
    EXPECT_TRUE(r.normalizePath({}).empty());
    EXPECT_TRUE(r.rotateToZero({}).empty());
    EXPECT_TRUE(r.vectorize({}).empty());
    EXPECT_TRUE(r.Vectorize({}, true).empty());
    EXPECT_TRUE(r.CombineStrokes({}).empty());
}

TEST(BadInput, HeapPermuteBeyondTheOrderYieldsNothing) {
    GeometricRecognizer r;
    // Permuting three entries would touch index 2, but the order ends at index 1. The request has
    // to leave strokeOrders empty.
    r.strokeOrder = {0, 1};
    r.HeapPermute(3);
    EXPECT_TRUE(r.strokeOrders.empty());
}

} // namespace
} // namespace recognizer_test
