/*
 * Follows a gesture of several strokes from its raw strokes to a recognised letter. HeapPermute
 * lists the orders in which the strokes can be drawn, and MakeUnistrokes joins them in each order
 * and direction. Activating a letter stores these joined paths, normalised, as one set of
 * variants. Multirecognize then joins the drawn strokes and compares that single path with the
 * variants that start in a similar direction. The tests check each step alone first and then the
 * whole path, including the text that is printed.
 */
#include "recognizer/sample_multistroke_gestures.h"
#include "recognizer_fixtures.h"

#include <cmath>
#include <numbers>

namespace recognizer_test {
namespace {

using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::RecognitionResult;
using DollarRecognizer::SampleMultiStrokeGestures;
using Order = std::vector<std::int32_t>;

// A recogniser with all six letters active. Activation prints a line, which is captured to keep it
// out of the test output.
GeometricRecognizer lettersRecognizer() {
    GeometricRecognizer r;
    r.loadMultistrokeTemplates();
    capturedStdout([&] { r.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"}); });
    return r;
}

TEST(HeapPermute, YieldsHeapsOrders) {
    GeometricRecognizer r;
    // HeapPermute works on strokeOrder in place and appends to strokeOrders, so the caller fills
    // the first and clears the second before each run.
    r.strokeOrder = {0, 1, 2};
    r.HeapPermute(3);
    // For three entries, swaps of the first two alternate with swaps of the first and last:
    // {0,1,2}, {1,0,2}, {2,0,1} and so on up to {2,1,0}. One more swap of the ends then restores
    // the starting order, as checked next.
    EXPECT_EQ(r.strokeOrders,
              (std::vector<Order>{{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0}}));
    EXPECT_EQ(r.strokeOrder, (Order{0, 1, 2}));

    r.strokeOrders.clear();
    r.strokeOrder = {0, 1};
    r.HeapPermute(2);
    EXPECT_EQ(r.strokeOrders, (std::vector<Order>{{0, 1}, {1, 0}}));

    r.strokeOrders.clear();
    r.strokeOrder.clear();
    r.HeapPermute(0);
    EXPECT_TRUE(r.strokeOrders.empty());
}

TEST(MakeUnistrokes, ReversesStrokesByTheBitsOfEachOrder) {
    GeometricRecognizer r;
    // Each order gives 2^n paths, here four, numbered 0 to 3. A set bit i reverses the stroke at
    // place i of the order, not stroke i itself. So number 1 gives ar,b for the order {0, 1} but
    // br,a for {1, 0}.
    r.strokeOrders = {{0, 1}, {1, 0}};
    const Path2D a = {{0, 0}, {1, 0}};
    const Path2D b = {{5, 5}, {6, 6}};
    const Path2D ar = {{1, 0}, {0, 0}};
    const Path2D br = {{6, 6}, {5, 5}};
    auto join = [](const Path2D& first, const Path2D& second) {
        Path2D path = first;
        path.insert(path.end(), second.begin(), second.end());
        return path;
    };
    EXPECT_EQ(r.MakeUnistrokes({a, b}),
              (std::vector<Path2D>{join(a, b), join(ar, b), join(a, br), join(ar, br), join(b, a),
                                   join(br, a), join(b, ar), join(br, ar)}));
}

TEST(ActivateMultiStrokes, ExpandsEveryLetterIntoAllVariants) {
    GeometricRecognizer r;
    r.loadMultistrokeTemplates();
    const std::string out = capturedStdout([&] {
        r.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"});
    });
    EXPECT_EQ(out, "No. of templates in Multi-Stroke database 6\n");
    ASSERT_EQ(r.unistrokeSets.size(), 6U);
    // n strokes have n! orders and 2^n directions: 2 * 4 = 8 for two strokes and 6 * 8 = 48 for
    // three. The variants of one order stand together, so variant 8 of a letter with three strokes
    // is the first of its second order, with nothing reversed.
    const std::vector<std::size_t> sizes = {8, 8, 8, 8, 48, 48};
    const std::vector<std::string> names = {"T", "X", "P", "D", "I", "N"};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(r.unistrokeSets[i].size(), sizes[i]) << names[i];
        for (const auto& variant : r.unistrokeSets[i]) {
            EXPECT_EQ(variant.name, names[i]);
            EXPECT_EQ(variant.points.size(), 128U);
            // An x and a y for each of the 128 points.
            EXPECT_EQ(variant.vectorized.size(), 256U);
            EXPECT_NEAR(std::hypot(variant.startUnitVector.x, variant.startUnitVector.y), 1.0, 1e-12);
        }
    }
    EXPECT_EQ(r.activeMultiStrokeTemplates.size(), 6U);
    // "I" draws its upright twice, so swapping the two uprights gives the very same variant.
    EXPECT_EQ(r.unistrokeSets[4][0].points, r.unistrokeSets[4][8].points);
}

TEST(ActivateMultiStrokes, ActivatingTwiceGivesTwoSets) {
    GeometricRecognizer r;
    r.loadMultistrokeTemplates();
    capturedStdout([&] {
        r.activateMultiStrokesTemplates({"X"});
        r.activateMultiStrokesTemplates({"X", "x"});
    });
    // The second call adds to the sets of the first instead of replacing them. Names are matched
    // by exact case, so "x" adds nothing and the total is 2, not 3.
    EXPECT_EQ(r.unistrokeSets.size(), 2U);
    EXPECT_EQ(r.activeMultiStrokeTemplates.size(), 2U);
}

TEST(UnistrokeTemplate, StoresTheNormalisedVariantWithItsStartDirection) {
    GeometricRecognizer r;
    // The normalised path is returned and also stored in unistrokeTemplates, along with its vector
    // form and start direction.
    const Path2D normalized = r.UnistrokeTemplate({{0, 0}, {0, 100}, {100, 100}}, "L");
    ASSERT_EQ(r.unistrokeTemplates.size(), 1U);
    const auto& variant = r.unistrokeTemplates[0];
    EXPECT_EQ(variant.points, normalized);
    EXPECT_EQ(variant.points, r.normalizePath({{0, 0}, {0, 100}, {100, 100}}));
    EXPECT_EQ(variant.vectorized, r.vectorize(normalized));
    // The 13th point still lies on the first leg, straight up from the start.
    EXPECT_NEAR(variant.startUnitVector.x, 0.0, 1e-12);
    EXPECT_NEAR(variant.startUnitVector.y, 1.0, 1e-12);
}

TEST(CombineStrokes, JoinsInGivenOrderAndDirection) {
    const GeometricRecognizer r;
    // The empty stroke adds nothing, and the last one keeps its own direction.
    EXPECT_EQ(r.CombineStrokes({{{0, 0}, {1, 1}}, {{3, 3}}, {}, {{2, 2}, {0, 5}}}),
              (Path2D{{0, 0}, {1, 1}, {3, 3}, {2, 2}, {0, 5}}));
}

TEST(CalcStartUnitVector, PointsFromTheFirstPointToTheIndexedOne) {
    const GeometricRecognizer r;
    // The index 2.7 is cut down to 2, so the direction runs from (1, 1) to (4, 5): (3, 4) divided
    // by its length 5 is (0.6, 0.8).
    const Point2D v = r.CalcStartUnitVector({{1, 1}, {9, 9}, {4, 5}}, 2.7);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);
}

TEST(AngleBetweenUnitVectors, BringsDotProductsJustOutsideTheRangeBack) {
    const GeometricRecognizer r;
    EXPECT_EQ(r.AngleBetweenUnitVectors({1, 0}, {1, 0}), 0.0);
    EXPECT_DOUBLE_EQ(r.AngleBetweenUnitVectors({1, 0}, {0, 1}), std::numbers::pi / 2);
    // Rounding can push a dot product slightly past 1 or -1, where acos returns NaN. Such values
    // are pulled back to the limit, giving an angle of 0 or pi.
    EXPECT_EQ(r.AngleBetweenUnitVectors({1.0000004, 0}, {1, 0}), 0.0);
    EXPECT_DOUBLE_EQ(r.AngleBetweenUnitVectors({-1.0000004, 0}, {1, 0}), std::numbers::pi);
}

class LetterCase : public testing::TestWithParam<const char*> {};

MultiStrokeGesture letter(const std::string& name) {
    if (name == "T") return SampleMultiStrokeGestures::getGestureT();
    if (name == "X") return SampleMultiStrokeGestures::getGestureX();
    if (name == "P") return SampleMultiStrokeGestures::getGestureP();
    if (name == "D") return SampleMultiStrokeGestures::getGestureD();
    if (name == "I") return SampleMultiStrokeGestures::getGestureI();
    // Any other name ends up here, so a letter added to the parameter list needs its own line
    // above.
    return SampleMultiStrokeGestures::getGestureN();
}

TEST_P(LetterCase, EveryStrokeOrderAndDirectionIsRecognised) {
    const GeometricRecognizer r = lettersRecognizer();
    const MultiStrokeGesture strokes = letter(GetParam());
    // A second recogniser used only to work out orders, so that the one under test can stay const.
    // It gets the stroke numbers 0 to n-1 as its starting order.
    GeometricRecognizer orders;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        orders.strokeOrder.push_back(static_cast<std::int32_t>(i));
    }
    orders.HeapPermute(static_cast<int>(strokes.size()));
    for (const Path2D& joined : orders.MakeUnistrokes(strokes)) {
        // The order and directions are already applied, so the path goes in as a single stroke.
        // Letters of two strokes give 8 such paths, those of three give 48.
        const RecognitionResult result = r.Multirecognize({joined}, "goldenSearch");
        EXPECT_EQ(result.name, GetParam());
        EXPECT_GT(result.score, 0.97);
    }
}

INSTANTIATE_TEST_SUITE_P(Multirecognize, LetterCase, testing::Values("T", "X", "P", "D", "I", "N"));

TEST(Multirecognize, ComparesOnlyTheJoinedPath) {
    const GeometricRecognizer r = lettersRecognizer();
    MultiStrokeGesture strokes = SampleMultiStrokeGestures::getGestureN();
    // N drawn as four strokes: the second upright split in two.
    const Path2D last = strokes.back();
    // The joined path now holds the point (247, 44) twice in a row. That adds no length, and the
    // number of strokes plays no part in the comparison, so four strokes still match a letter
    // stored with three.
    strokes.back() = {last[0], {247, 44}};
    strokes.push_back({{247, 44}, last[1]});
    EXPECT_EQ(r.Multirecognize(strokes, "goldenSearch").name, "N");
}

TEST(Multirecognize, ProtractorAnnouncesItselfOncePerComparedVariant) {
    const GeometricRecognizer r = lettersRecognizer();
    const MultiStrokeGesture strokes = SampleMultiStrokeGestures::getGestureD();
    // Repeats the preparation and the start angle filter of Multirecognize to count the variants
    // that should reach the matcher.
    const Path2D normalized = r.normalizePath(r.CombineStrokes(strokes));
    const Point2D start = r.CalcStartUnitVector(normalized, r.startAngleIndex);
    std::size_t passing = 0;
    for (const auto& set : r.unistrokeSets) {
        for (const auto& variant : set) {
            if (r.AngleBetweenUnitVectors(start, variant.startUnitVector) <= r.startAngleThreshold) ++passing;
        }
    }
    // With no passing variant the expected text would shrink to one line, and the test would say
    // nothing about the comparisons.
    ASSERT_GT(passing, 0U);
    std::string expected;
    // The extra line is the one printed when the matcher is chosen, before any variant is
    // compared. The text is compared exactly, so the spelling has to stay as it is printed.
    for (std::size_t i = 0; i < passing + 1; ++i) {
        expected += "using protactor\n";
    }
    const std::string out =
        capturedStdout([&] { EXPECT_EQ(r.Multirecognize(strokes, "protractor").name, "D"); });
    EXPECT_EQ(out, expected);
}

TEST(Multirecognize, NoSetSaysSoAfterAnnouncingTheMatcher) {
    const GeometricRecognizer r;
    const std::string out = capturedStdout([&] {
        const RecognitionResult result =
            r.Multirecognize(SampleMultiStrokeGestures::getGestureT(), "protractor");
        // With no sets loaded the score is 0.0, whereas a search that ran but found nothing gives
        // 1.0. Callers can tell the two apart by it.
        EXPECT_EQ(result.name, "Unknown");
        EXPECT_EQ(result.score, 0.0);
    });
    EXPECT_EQ(out, "using protactor\nNo templates loaded so no symbols to match.\n");
}

// A tap normalises to fewer than 13 points: there is no start direction to read.
TEST(Multirecognize, PathTooShortForAStartDirectionFindsNoMatch) {
    const GeometricRecognizer r = lettersRecognizer();
    const std::string out = capturedStdout([&] {
        // Without a start direction no variant passes the angle filter, so the search ends with
        // nothing found although six sets are loaded.
        const RecognitionResult result = r.Multirecognize({{{5, 5}, {5, 5}}}, "goldenSearch");
        EXPECT_EQ(result.name, "Unknown");
        EXPECT_EQ(result.score, 1.0);
    });
    EXPECT_EQ(out, "Couldn't find a good match.\n");
}

} // namespace
} // namespace recognizer_test
