// The side-by-side search behind recognize and Multirecognize must give exactly what the plain
// member functions give, template by template, on every kind of stroke.
#include "random_strokes.h"
#include "recognizer/golden_search.h"
#include "recognizer/sample_gestures.h"
#include "recognizer/sample_multistroke_gestures.h"
#include "recognizer_fixtures.h"
#include "tests/recognizer/plain_form.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace recognizer_test {
namespace {

using DollarRecognizer::GestureTemplate;
using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::RecognitionResult;
using DollarRecognizer::SampleGestures;

using recognizer_plain::plainRecognize;
using recognizer_plain::sameBits;

// The reference for Multirecognize, written as one plain loop: join and normalise the strokes,
// skip variants that start in another direction, and keep the smallest distance over all sets.
RecognitionResult plainMultirecognize(const GeometricRecognizer& r, const MultiStrokeGesture& strokes) {
    const Path2D normalized = r.normalizePath(r.CombineStrokes(strokes));
    const Point2D start = r.CalcStartUnitVector(normalized, r.startAngleIndex);
    double best = std::numeric_limits<double>::max();
    int bestSet = -1;
    for (std::size_t set = 0; set < r.unistrokeSets.size(); ++set) {
        for (const GestureTemplate& variant : r.unistrokeSets[set]) {
            // Written as a negated <= so that a NaN angle, as a path without a start direction
            // gives, skips the variant. With a plain > it would be let through.
            if (!(r.AngleBetweenUnitVectors(start, variant.startUnitVector) <= r.startAngleThreshold))
                continue;
            const double d = r.distanceAtBestAngle(normalized, variant);
            // Strictly smaller, so the first of equal variants stays the best and a NaN distance
            // is not taken. The fast search has to settle ties in the same way.
            if (d < best) {
                best = d;
                bestSet = static_cast<int>(set);
            }
        }
    }
    if (bestSet < 0) return {"Unknown", 1.0};
    // The variants of a set share their name, so the first one supplies it. A distance of 0 scores
    // 1, and one of half the diagonal scores 0.
    return {r.unistrokeSets[static_cast<std::size_t>(bestSet)].front().name, 1.0 - best / r.halfDiagonal};
}

// Runs the fast search over the active templates together, then the member function on each alone.
// A failed ASSERT leaves only this helper, so the caller's loop goes on with its next stroke.
void expectSameDistances(const GeometricRecognizer& r, const Path2D& stroke, const std::string& context) {
    const Path2D normalized = r.normalizePath(stroke);
    std::vector<const GestureTemplate*> candidates;
    for (const GestureTemplate& t : r.activeTemplates) {
        // The pointers lead into r.activeTemplates, which must not change while they are in use.
        candidates.push_back(&t);
    }
    std::vector<double> fast;
    DollarRecognizer::detail::distancesAtBestAngle(r, normalized, candidates, fast);
    // Checked first because the loop below reads both lists at the same index.
    ASSERT_EQ(fast.size(), candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double plain = r.distanceAtBestAngle(normalized, *candidates[i]);
        // No tolerance: the fast form has to round exactly as the plain one does. A plain == would
        // also fail on two NaN distances, which degenerate strokes can produce.
        ASSERT_TRUE(sameBits(fast[i], plain))
            << context << " template " << candidates[i]->name << ": " << fast[i] << " vs " << plain;
    }
}

void expectSameResult(const RecognitionResult& fast, const RecognitionResult& plain,
                      const std::string& context) {
    EXPECT_EQ(fast.name, plain.name) << context;
    EXPECT_TRUE(sameBits(fast.score, plain.score)) << context << ": " << fast.score << " vs " << plain.score;
}

// Recognisers with 1, 7 and 9 active templates fill the lanes of the search fully and partly.
std::vector<GeometricRecognizer> recognizers() {
    std::vector<GeometricRecognizer> all;
    GeometricRecognizer one;
    one.loadTemplates();
    one.activateTemplates({"M"});
    all.push_back(one);
    all.push_back(gameRecognizer());
    GeometricRecognizer nine;
    nine.loadTemplates();
    nine.activateTemplates({"Caret", "V", "Horizontal", "Vertical", "W", "M", "Z", "Custom1", "Custom2"});
    all.push_back(nine);
    // A fourth recogniser covers rotation invariance. It is switched on before the templates are
    // loaded, so loading already runs with it.
    GeometricRecognizer invariant;
    invariant.setRotationInvariance(true);
    invariant.loadTemplates();
    invariant.activateTemplates(gameNames());
    all.push_back(invariant);
    return all;
}

TEST(GoldenSearch, MatchesThePlainFormOnRandomStrokes) {
    // The fixed seed repeats the same strokes on each run of a build, so the trial number in a
    // failure message is enough to find the stroke again.
    std::mt19937 rng(2024);
    const std::vector<GeometricRecognizer> all = recognizers();
    const std::vector<Path2D (*)()> shapes = {
        SampleGestures::getGestureCaret,      SampleGestures::getGestureV,
        SampleGestures::getGestureHorizontal, SampleGestures::getGestureVertical,
        SampleGestures::getGestureW,          SampleGestures::getGestureM,
        SampleGestures::getGestureZ,          SampleGestures::getGestureCustom1,
        SampleGestures::getGestureCustom2};
    for (int trial = 0; trial < 3000; ++trial) {
        Path2D stroke;
        // The stroke kind goes by trial % 3 and the recogniser by trial % 4. The two share no
        // factor, so all 12 pairs occur, 250 times each. Trial 7 gives a jittered sample (7 % 3 =
        // 1) to the rotation invariant recogniser (7 % 4 = 3).
        switch (trial % 3) {
        case 0:
            // Between 2 and 301 points.
            stroke = randomWalk(rng, 2 + static_cast<int>(rng() % 300));
            break;
        case 1:
            // The jitter amount runs from 1 to 20.
            stroke = jittered(rng, shapes[rng() % shapes.size()](), 1.0 + static_cast<double>(rng() % 20));
            break;
        default:
            stroke = yNegatedReversed(jittered(rng, shapes[rng() % shapes.size()](), 3.0));
            break;
        }
        const GeometricRecognizer& r = all[static_cast<std::size_t>(trial) % all.size()];
        const std::string context = "trial " + std::to_string(trial);
        expectSameDistances(r, stroke, context);
        // Equal distances alone do not prove an equal choice among them, so the final name and
        // score are compared too.
        expectSameResult(r.recognize(stroke, "goldenSearch"), plainRecognize(r, stroke), context);
    }
}

TEST(GoldenSearch, MatchesThePlainFormOnDegenerateStrokes) {
    const GeometricRecognizer r = gameRecognizer();
    // In turn: no point, one point, two equal points, a flat line, a NaN, an infinity, and values
    // whose squares overflow.
    const std::vector<Path2D> strokes = {{},
                                         {{1, 2}},
                                         {{1, 2}, {1, 2}},
                                         {{0, 0}, {50, 0}},
                                         {{0, 0}, {std::nan(""), 3}, {5, 5}},
                                         {{0, 0}, {std::numeric_limits<double>::infinity(), 1}},
                                         {{1e300, 1e300}, {-1e300, 2e300}, {3e300, -1e300}}};
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        expectSameDistances(r, strokes[i], "stroke " + std::to_string(i));
    }
}

TEST(GoldenSearch, MultirecognizeMatchesThePlainForm) {
    GeometricRecognizer r;
    r.loadMultistrokeTemplates();
    capturedStdout([&] { r.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"}); });
    std::mt19937 rng(77);
    const std::vector<MultiStrokeGesture> letters = {
        DollarRecognizer::SampleMultiStrokeGestures::getGestureT(),
        DollarRecognizer::SampleMultiStrokeGestures::getGestureX(),
        DollarRecognizer::SampleMultiStrokeGestures::getGestureP(),
        DollarRecognizer::SampleMultiStrokeGestures::getGestureD(),
        DollarRecognizer::SampleMultiStrokeGestures::getGestureI(),
        DollarRecognizer::SampleMultiStrokeGestures::getGestureN()};
    for (int trial = 0; trial < 600; ++trial) {
        MultiStrokeGesture strokes;
        // Even trials blur a real letter, so that a good match exists. Odd trials draw random
        // strokes, most of which resemble no letter.
        if (trial % 2 == 0) {
            for (const Path2D& stroke : letters[rng() % letters.size()]) {
                strokes.push_back(jittered(rng, stroke, 2.0));
            }
        } else {
            // The limit is drawn again at each check, not once. The first stroke always gets in,
            // the second with a chance of about 2 in 3, the third with 1 in 3 after that, and a
            // fourth never, since the limit is at most 3. Moving the draw out of the condition
            // would change all strokes that follow.
            for (unsigned s = 0; s < 1 + rng() % 3; ++s) {
                strokes.push_back(randomWalk(rng, 2 + static_cast<int>(rng() % 40)));
            }
        }
        const std::string context = "trial " + std::to_string(trial);
        expectSameResult(r.Multirecognize(strokes, "goldenSearch"), plainMultirecognize(r, strokes), context);
    }
}

} // namespace
} // namespace recognizer_test
