/*
 * Pins down how a stroke recogniser registers, activates and scores gesture templates, in many
 * places down to the exact double. A stroke goes through normalizePath and is then compared with
 * the active templates, either by a golden-section search over angles or by a closed-form angle
 * between vectors. Several tests rebuild the expected value from the recogniser's own public steps
 * and demand equality, so even a reordering of its arithmetic can fail them. Templates have to be
 * added first and activated second, because matching works on activeTemplates. Some tests index
 * that list directly, with V at 1 and M at 4, and so depend on its order.
 */
#include "recognizer/sample_gestures.h"
#include "recognizer_fixtures.h"

#include <cmath>
#include <limits>

namespace recognizer_test {
namespace {

using DollarRecognizer::GestureTemplate;
using DollarRecognizer::RecognitionResult;
using DollarRecognizer::SampleGestures;

// Keeps list order and duplicates, so one comparison of the result covers both the order of the
// templates and how many copies of each there are.
std::vector<std::string> namesOf(const std::vector<GestureTemplate>& templates) {
    std::vector<std::string> names;
    for (const GestureTemplate& t : templates) {
        names.push_back(t.name);
    }
    return names;
}

// The half of the interval that the search keeps at a step: the lower one when x1 gives the
// smaller distance, otherwise the upper one.
enum class Turn { lower, upper };

// The probes of the golden-section search when it keeps the given half at each step, from the
// closed forms of the bookkeeping: keeping the lower half probes a new x1, the upper half a new x2.
std::vector<double> probesFor(const GeometricRecognizer& r, const std::vector<Turn>& turns) {
    // With a range of 15 the first two probes are 0.618 * -15 + 0.382 * 15 = -3.541 and its mirror
    // image 3.541.
    const double phi = r.goldenRatio;
    double a = -r.searchAngleRange;
    double b = r.searchAngleRange;
    double x1 = phi * a + (1.0 - phi) * b;
    double x2 = (1.0 - phi) * a + phi * b;
    std::vector<double> probes = {x1, x2};
    for (Turn turn : turns) {
        if (turn == Turn::lower) {
            // The surviving probe is reused, so each turn adds one new angle. The order of the
            // assignments matters: b must take x2 before x2 is overwritten with x1.
            b = x2;
            x2 = x1;
            x1 = phi * a + (1.0 - phi) * b;
            probes.push_back(x1);
        } else {
            // From the start, an upper turn moves a to -3.541 and x1 to 3.541, and the new x2 is
            // 0.382 * -3.541 + 0.618 * 15 = 7.918.
            a = x1;
            x1 = x2;
            x2 = (1.0 - phi) * a + phi * b;
            probes.push_back(x2);
        }
    }
    return probes;
}

TEST(Constructor, SetsTheTunedValues) {
    const GeometricRecognizer r;
    // Tied to squareSize below: half the diagonal of a 250 by 250 square is sqrt(250 * 250 * 2) /
    // 2 = 176.777. Golden-section scores are divided by it, so changing one value without the
    // other shifts every such score.
    EXPECT_EQ(r.halfDiagonal, 176.7766952966369);
    EXPECT_EQ(r.searchAngleRange, 15.0);
    EXPECT_EQ(r.searchAnglePrecision, 2.0);
    EXPECT_EQ(r.goldenRatio, 0.6180339887498949);
    EXPECT_EQ(r.pointCount, 128);
    EXPECT_EQ(r.squareSize, 250);
    EXPECT_FALSE(r.rotationInvariant);
    EXPECT_EQ(r.startAngleIndex, 12.0);
    EXPECT_EQ(r.startAngleThreshold, 0.5233333333333333);
    // A new recogniser holds no templates; loading and activating are separate, explicit steps.
    EXPECT_TRUE(r.templates.empty());
    EXPECT_TRUE(r.activeTemplates.empty());
    EXPECT_TRUE(r.multiStrokeTemplates.empty());
    EXPECT_TRUE(r.unistrokeSets.empty());
}

TEST(Templates, LoadRegistersTheNineInOrderNormalised) {
    GeometricRecognizer r;
    // The same name added twice gives 0 both times and leaves two entries, so names need not be
    // unique and the return value is not an index.
    EXPECT_EQ(r.addTemplate("V", SampleGestures::getGestureV()), 0);
    EXPECT_EQ(r.addTemplate("V", SampleGestures::getGestureV()), 0);
    EXPECT_EQ(r.templates.size(), 2U);
    GeometricRecognizer loaded;
    loaded.loadTemplates();
    EXPECT_EQ(namesOf(loaded.templates), (std::vector<std::string>{"Caret", "V", "Horizontal", "Vertical",
                                                                   "W", "M", "Z", "Custom1", "Custom2"}));
    for (const GestureTemplate& t : loaded.templates) {
        // Stored points are already resampled to pointCount. The vectorised form stays empty here,
        // which is why the protractor test below builds its own from the points.
        EXPECT_EQ(t.points.size(), 128U) << t.name;
        EXPECT_EQ(t.startUnitVector, Point2D(0, 0)) << t.name;
        EXPECT_TRUE(t.vectorized.empty()) << t.name;
    }
}

TEST(Templates, ActivationFollowsRegistrationOrder) {
    // Of the nine loaded templates, Vertical and Z are left out of this set. The positions that
    // remain are the ones other tests index.
    const GeometricRecognizer r = gameRecognizer();
    EXPECT_EQ(namesOf(r.activeTemplates),
              (std::vector<std::string>{"Caret", "V", "Horizontal", "W", "M", "Custom1", "Custom2"}));
}

TEST(Templates, ActivationIsCaseSensitiveAndAddsCopiesEachTime) {
    GeometricRecognizer r;
    r.loadTemplates();
    // Naming V twice in one call still yields a single copy, and names that match no template,
    // such as "caret" in the wrong case, are passed over without an error.
    r.activateTemplates({"caret", "V", "V", "Nothing"});
    EXPECT_EQ(namesOf(r.activeTemplates), (std::vector<std::string>{"V"}));
    // A second call appends to the active list instead of replacing it, so repeated activation
    // makes duplicates.
    r.activateTemplates({"V"});
    EXPECT_EQ(namesOf(r.activeTemplates), (std::vector<std::string>{"V", "V"}));
    EXPECT_TRUE(r.inTemplates("Caret", {"M", "Caret"}));
    EXPECT_FALSE(r.inTemplates("Caret", {"caret", "Caret "}));
    EXPECT_FALSE(r.inTemplates("Caret", {}));
}

TEST(Recognize, NoActiveTemplateSaysSoAndGivesUnknownZero) {
    GeometricRecognizer r;
    // Loading alone is not enough: nothing has been activated, so there is nothing to compare
    // with.
    r.loadTemplates();
    std::string out = capturedStdout([&] {
        const RecognitionResult result = r.recognize(SampleGestures::getGestureV(), "goldenSearch");
        EXPECT_EQ(result.name, "Unknown");
        // The score tells this case from a failed match, which also answers "Unknown" but with a
        // score of 1.0.
        EXPECT_EQ(result.score, 0.0);
    });
    EXPECT_EQ(out, "No templates loaded so no symbols to match.\n");
}

struct DegenerateCase {
    const char* what;
    Path2D stroke;
};

// Strokes with no extent along at least one axis: the horizontal one keeps y at 5, the vertical
// one keeps x at 7, and the tap and the still finger have neither width nor height. They cannot be
// stretched to a square.
class DegenerateStroke : public testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateStroke, FindsNoMatchWithEitherMethod) {
    const GeometricRecognizer r = gameRecognizer();
    for (const char* method : {"goldenSearch", "protractor"}) {
        const std::string out = capturedStdout([&] {
            const RecognitionResult result = r.recognize(GetParam().stroke, method);
            EXPECT_EQ(result.name, "Unknown") << method;
            // A score of 1.0 is also what a golden-section match at distance 0 would get, so
            // callers must look at the name before they trust the score.
            EXPECT_EQ(result.score, 1.0) << method;
        });
        EXPECT_EQ(out, "Couldn't find a good match.\n") << method;
    }
}

INSTANTIATE_TEST_SUITE_P(Recognize, DegenerateStroke,
                         testing::Values(DegenerateCase{"tap", {{200, 300}}},
                                         DegenerateCase{"still finger", {{200, 300}, {200, 300}, {200, 300}}},
                                         DegenerateCase{"horizontal", {{10, 5}, {20, 5}, {90, 5}}},
                                         DegenerateCase{"vertical", {{7, 50}, {7, 10}}}),
                         [](const testing::TestParamInfo<DegenerateCase>& param) {
                             std::string name = param.param.what;
                             // Googletest accepts only letters, digits and underscores in these
                             // generated names, so "still finger" becomes "still_finger".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The search wanders over whole turns: a stroke equal to a template settles about 0.03 radians
// short of a full turn, not at zero.
TEST(DistanceAtBestAngle, OwnPointsSettleShortOfAFullTurn) {
    const GeometricRecognizer r = gameRecognizer();
    const GestureTemplate& v = r.activeTemplates[1];
    const Path2D stroke = r.normalizePath(SampleGestures::getGestureV());
    const double d = r.distanceAtBestAngle(stroke, v);
    // Turning a stroke by the same angle either way from its own template gives the same distance,
    // so the first comparison, at -3.541 and 3.541, is a tie that rounding decides. Both
    // continuations are therefore traced, each the mirror of the other.
    const std::vector<double> upward =
        probesFor(r, {Turn::upper, Turn::upper, Turn::lower, Turn::lower, Turn::upper, Turn::lower});
    const std::vector<double> downward =
        probesFor(r, {Turn::lower, Turn::lower, Turn::upper, Turn::upper, Turn::lower, Turn::upper});
    // The fifth probe is the last one kept; the sixth only narrows the interval.
    EXPECT_NEAR(upward[4], 6.246, 0.0005);
    EXPECT_NEAR(downward[4], -6.246, 0.0005);
    // Exact equality is possible because probesFor repeats the search's arithmetic; an angle that
    // was merely close would give a slightly different distance.
    const bool settled =
        d == r.distanceAtAngle(stroke, v, upward[4]) || d == r.distanceAtAngle(stroke, v, downward[4]);
    EXPECT_TRUE(settled) << d;
    EXPECT_NEAR(d, 3.5, 0.3);
}

TEST(DistanceAtBestAngle, HalfTurnedTemplateIsProbedTowardThreePointOneFourSix) {
    const GeometricRecognizer r = gameRecognizer();
    // Six turns shrink the interval from 30 to about 1.67, the first width below
    // searchAnglePrecision of 2; after five it is still about 2.7.
    const std::vector<double> probes =
        probesFor(r, {Turn::upper, Turn::lower, Turn::upper, Turn::lower, Turn::upper, Turn::lower});
    const std::vector<double> expected = {-3.541, 3.541, 7.918, 0.836, 5.213, 2.508, 4.180, 3.146};
    ASSERT_EQ(probes.size(), expected.size());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_NEAR(probes[i], expected[i], 0.0005) << i;
    }
    const GestureTemplate& m = r.activeTemplates[4];
    ASSERT_EQ(m.name, "M");
    const Path2D stroke = r.normalizePath(halfTurned(SampleGestures::getGestureM()));
    // The first two probes tie up to rounding; this stroke keeps the upper half there.
    ASSERT_GE(r.distanceAtAngle(stroke, m, probes[0]), r.distanceAtAngle(stroke, m, probes[1]));
    // The last probe, 3.146, lies about 0.005 past a half turn and is the best the search reaches.
    EXPECT_EQ(r.distanceAtBestAngle(stroke, m), r.distanceAtAngle(stroke, m, probes[7]));
}

TEST(Recognize, ScoresOwnPointsAboutPointNineEightAndHalfTurnedAboutPointNineNineSeven) {
    const GeometricRecognizer r = gameRecognizer();
    const RecognitionResult own = r.recognize(SampleGestures::getGestureW(), "goldenSearch");
    EXPECT_EQ(own.name, "W");
    // A distance near 3.5 gives 1 - 3.5 / 176.78 = 0.98, so a stroke identical to its template
    // does not reach 1.
    EXPECT_NEAR(own.score, 0.98, 0.003);
    const RecognitionResult turned = r.recognize(halfTurned(SampleGestures::getGestureW()), "goldenSearch");
    EXPECT_EQ(turned.name, "W");
    EXPECT_NEAR(turned.score, 0.997, 0.001);
    // The half-turned stroke wins because a probe falls within 0.005 radians of a half turn, while
    // the nearest kept one to a full turn is about 0.037 short.
    EXPECT_GT(turned.score, own.score);
}

TEST(Recognize, GoldenScoreIsOneMinusDistanceOverHalfDiagonal) {
    const GeometricRecognizer r = gameRecognizer();
    const Path2D stroke = {{0, 0}, {50, 80}, {100, 0}, {150, 90}};
    const RecognitionResult result = r.recognize(stroke, "goldenSearch");
    const Path2D normalized = r.normalizePath(stroke);
    double best = std::numeric_limits<double>::max();
    std::string name;
    for (const GestureTemplate& t : r.activeTemplates) {
        const double d = r.distanceAtBestAngle(normalized, t);
        // Strict comparison keeps the first of equal distances, so this loop names the same
        // template as recognize even on a tie.
        if (d < best) {
            best = d;
            name = t.name;
        }
    }
    EXPECT_EQ(result.name, name);
    EXPECT_EQ(result.score, 1.0 - best / r.halfDiagonal);
}

TEST(Recognize, TiesKeepTheEarlierTemplate) {
    GeometricRecognizer r;
    r.addTemplate("first", SampleGestures::getGestureZ());
    r.addTemplate("second", SampleGestures::getGestureZ());
    // The list is given in reverse on purpose: the winner is still "first", so registration order
    // decides a tie, not the order of the request.
    r.activateTemplates({"second", "first"});
    for (const char* method : {"goldenSearch", "protractor"}) {
        EXPECT_EQ(r.recognize(SampleGestures::getGestureZ(), method).name, "first") << method;
        // A W against two equal Z templates ties at a distance well away from zero, so the rule is
        // not special to perfect matches.
        EXPECT_EQ(r.recognize(SampleGestures::getGestureW(), method).name, "first") << method;
    }
    GeometricRecognizer twice;
    twice.addTemplate("only", SampleGestures::getGestureZ());
    twice.activateTemplates({"only"});
    twice.activateTemplates({"only"});
    // Both entries come from one template, so the second is renamed to show which of them won.
    twice.activeTemplates[1].name = "copy";
    EXPECT_EQ(twice.recognize(SampleGestures::getGestureZ(), "goldenSearch").name, "only");
}

TEST(Recognize, ProtractorScoresTheInverseDistance) {
    const GeometricRecognizer r = gameRecognizer();
    const RecognitionResult result = r.recognize(SampleGestures::getGestureM(), "protractor");
    EXPECT_EQ(result.name, "M");
    const double d = r.optimalCosineDistance(r.vectorize(r.normalizePath(SampleGestures::getGestureM())),
                                             r.vectorize(r.activeTemplates[4].points));
    // The stroke's own points give either exactly 0 or a tiny rounding residue. Zero is reported
    // as the largest double instead of dividing by it; otherwise a residue around 1e-8 scores
    // about 1e8.
    if (d == 0.0) {
        EXPECT_EQ(result.score, std::numeric_limits<double>::max());
    } else {
        EXPECT_EQ(result.score, 1.0 / d);
        EXPECT_GT(result.score, 1e6);
    }
}

TEST(OptimalCosineDistance, IsTheClosedFormAngle) {
    const GeometricRecognizer r;
    // With this s, s * s + s * s comes out slightly above 1, where acos would return NaN.
    const double s = std::sqrt(0.5);
    // Equal vectors: rounding puts the cosine just past 1, which must still give 0.
    EXPECT_EQ(r.optimalCosineDistance({s, s, 0, 0}, {s, s, 0, 0}), 0.0);
    // The second vector is the first turned by 90 degrees: a = 0 makes atan(b / a) = pi / 2.
    EXPECT_NEAR(r.optimalCosineDistance({1, 0, 0, 0}, {0, 1, 0, 0}), 0.0, 1e-7);
    // Not matched by any turn: one point against two.
    EXPECT_NEAR(r.optimalCosineDistance({1, 0, 0, 0}, {s, 0, s, 0}), std::acos(s), 1e-12);
}

TEST(Recognizer, IsACopyableValue) {
    const GeometricRecognizer original = gameRecognizer();
    GeometricRecognizer copy = original;
    // Removes Custom2, the last active template, so M keeps its place and the copy can still name
    // it, while the original list stays at seven.
    copy.activeTemplates.pop_back();
    EXPECT_EQ(original.activeTemplates.size(), 7U);
    EXPECT_EQ(copy.activeTemplates.size(), 6U);
    EXPECT_EQ(copy.recognize(SampleGestures::getGestureM(), "goldenSearch").name, "M");
}

} // namespace
} // namespace recognizer_test
