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
#include <utility>

namespace recognizer_test {
namespace {

using DollarRecognizer::GestureTemplate;
using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::RecognitionResult;
using DollarRecognizer::SampleGestures;
using DollarRecognizer::detail::BestMatch;
using DollarRecognizer::detail::VectorWidth;

using recognizer_plain::plainRecognize;
using recognizer_plain::sameBits;

// The slow reference for Multirecognize: it joins the strokes, normalises the result as one path
// and walks each set's variants with the recogniser's plain member functions. The winner is the
// name of a set, not of a variant, so the index of the set is what the loop remembers.
RecognitionResult plainMultirecognize(const GeometricRecognizer& r, const MultiStrokeGesture& strokes) {
    const Path2D normalized = r.normalizePath(r.CombineStrokes(strokes));
    const Point2D start = r.CalcStartUnitVector(normalized, r.startAngleIndex);
    double best = std::numeric_limits<double>::max();
    int bestSet = -1;
    for (std::size_t set = 0; set < r.unistrokeSets.size(); ++set) {
        for (const GestureTemplate& variant : r.unistrokeSets[set]) {
            // Written as a negated <= so that a NaN angle, which fails every comparison, skips the
            // variant. With a plain > it would pass the filter.
            if (!(r.AngleBetweenUnitVectors(start, variant.startUnitVector) <= r.startAngleThreshold))
                continue;
            const double d = r.distanceAtBestAngle(normalized, variant);
            // Strictly smaller: on a tie the earlier variant keeps the win, and a NaN distance
            // never takes it.
            if (d < best) {
                best = d;
                bestSet = static_cast<int>(set);
            }
        }
    }
    // Reached when no variant passes the angle filter, or when none of those that do has a
    // distance below the largest double.
    if (bestSet < 0) return {"Unknown", 1.0};
    // A distance of 0 scores 1.0, one of half of halfDiagonal scores 0.5, and one beyond
    // halfDiagonal goes negative. The set's first variant supplies the name.
    return {r.unistrokeSets[static_cast<std::size_t>(bestSet)].front().name, 1.0 - best / r.halfDiagonal};
}

// Compares the batched search with distanceAtBestAngle for each active template. The candidates
// point into r.activeTemplates, so that vector must not change while they are in use. A failed
// ASSERT leaves this helper only; the calling test goes on.
void expectSameDistances(const GeometricRecognizer& r, const Path2D& stroke, const std::string& context) {
    const Path2D normalized = r.normalizePath(stroke);
    std::vector<const GestureTemplate*> candidates;
    for (const GestureTemplate& t : r.activeTemplates) {
        candidates.push_back(&t);
    }
    std::vector<double> fast;
    DollarRecognizer::detail::distancesAtBestAngle(r, normalized, candidates, fast);
    ASSERT_EQ(fast.size(), candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double plain = r.distanceAtBestAngle(normalized, *candidates[i]);
        // Plain == would not do here: it calls two NaNs different and 0.0 equal to -0.0.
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
    // Invariance is switched on before loadTemplates so that it is already in force while the
    // templates load.
    GeometricRecognizer invariant;
    invariant.setRotationInvariance(true);
    invariant.loadTemplates();
    invariant.activateTemplates(gameNames());
    all.push_back(invariant);
    return all;
}

// Three kinds of stroke rotate against four recognisers, so the pairing repeats every 12 trials
// and each recogniser meets each kind 250 times. The trials share one generator, so a single trial
// can be reproduced only by running those before it.
TEST(GoldenSearch, MatchesThePlainFormOnRandomStrokes) {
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
        switch (trial % 3) {
        case 0:
            // The length argument runs from 2 to 301.
            stroke = randomWalk(rng, 2 + static_cast<int>(rng() % 300));
            break;
        case 1:
            // The jitter argument runs from 1.0 to 20.0, from nearly the sample shape to a badly
            // distorted one.
            stroke = jittered(rng, shapes[rng() % shapes.size()](), 1.0 + static_cast<double>(rng() % 20));
            break;
        default:
            stroke = yNegatedReversed(jittered(rng, shapes[rng() % shapes.size()](), 3.0));
            break;
        }
        const GeometricRecognizer& r = all[static_cast<std::size_t>(trial) % all.size()];
        const std::string context = "trial " + std::to_string(trial);
        // The distances are checked before the result, so a mismatch names the template at fault
        // and not merely a wrong winner.
        expectSameDistances(r, stroke, context);
        expectSameResult(r.recognize(stroke, "goldenSearch"), plainRecognize(r, stroke), context);
    }
}

TEST(GoldenSearch, MatchesThePlainFormOnDegenerateStrokes) {
    const GeometricRecognizer r = gameRecognizer();
    // No points, one point, two equal points, no height, NaN, infinity, and coordinates near 1e300
    // whose squares exceed the largest double, about 1.8e308. The batched search has to reproduce
    // whatever the plain form makes of them, NaN included.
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

// Even trials redraw a known letter with slight jitter, so real matches are compared; odd trials
// send random walks, which need not resemble any letter.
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
        if (trial % 2 == 0) {
            for (const Path2D& stroke : letters[rng() % letters.size()]) {
                strokes.push_back(jittered(rng, stroke, 2.0));
            }
        } else {
            // The limit is drawn anew at each check: s = 0 always passes, s = 1 in about two draws
            // of three, s = 2 in about one of three, and s = 3 never. A trial thus has one to
            // three strokes, most often two.
            for (unsigned s = 0; s < 1 + rng() % 3; ++s) {
                strokes.push_back(randomWalk(rng, 2 + static_cast<int>(rng() % 40)));
            }
        }
        const std::string context = "trial " + std::to_string(trial);
        expectSameResult(r.Multirecognize(strokes, "goldenSearch"), plainMultirecognize(r, strokes), context);
    }
}

// What recognize keeps from the full search: the first strictly smallest distance below the
// largest double, as index and distance.
BestMatch firstSmallest(const std::vector<double>& distances) {
    // An index equal to the size means that nothing won, so callers must test for it before
    // indexing. It stays so for an empty list and for one holding just NaN or infinity; {NaN, 3,
    // 3} gives index 1 and distance 3.
    BestMatch best{distances.size(), std::numeric_limits<double>::max()};
    for (std::size_t i = 0; i < distances.size(); ++i) {
        if (distances[i] < best.distance) best = {i, distances[i]};
    }
    return best;
}

// The pruned search and recognize against the full search: the same winner, to the bit.
void expectPrunedMatchesFull(const GeometricRecognizer& r, const Path2D& stroke, const std::string& context) {
    std::vector<const GestureTemplate*> candidates;
    for (const GestureTemplate& t : r.activeTemplates) {
        candidates.push_back(&t);
    }
    const Path2D normalized = r.normalizePath(stroke);
    std::vector<double> distances;
    DollarRecognizer::detail::distancesAtBestAngle(r, normalized, candidates, distances);
    const BestMatch full = firstSmallest(distances);
    const BestMatch pruned = DollarRecognizer::detail::bestAtBestAngle(r, normalized, candidates);
    // The index is compared as well as the distance, since two tied templates would have the same
    // distance but could have different names.
    ASSERT_EQ(pruned.index, full.index) << context;
    ASSERT_TRUE(sameBits(pruned.distance, full.distance)) << context;

    // The expected result is built from the full search, not from recognize, so an error in the
    // pruning cannot appear on both sides.
    const RecognitionResult expected =
        full.index == candidates.size()
            ? RecognitionResult{"Unknown", 1.0}
            : RecognitionResult{candidates[full.index]->name, 1.0 - full.distance / r.halfDiagonal};
    // Starts as a value that matches neither "Unknown" nor a template's result, so a call that
    // assigned nothing would fail the comparison.
    RecognitionResult got{"", 0.0};
    capturedStdout([&] { got = r.recognize(stroke, "goldenSearch"); });
    expectSameResult(got, expected, context);
}

struct PruningCase {
    const char* what;
    // Held by value: each case owns its templates, and changing one case leaves the others alone.
    GeometricRecognizer recognizer;
};

// Template sets that stress the pruning: duplicates whose distances tie, templates that cannot be
// normalised or have another length, and the many near-alike variants of the multi-stroke letters.
std::vector<PruningCase> pruningCases() {
    std::vector<PruningCase> cases;
    cases.push_back({"game", gameRecognizer()});
    GeometricRecognizer invariant;
    invariant.setRotationInvariance(true);
    invariant.loadTemplates();
    invariant.activateTemplates(gameNames());
    cases.push_back({"rotation_invariant", invariant});
    GeometricRecognizer ties;
    ties.loadTemplates();
    // W is named three times and V twice. Copies tie exactly, and the pruned search must then
    // report the earliest index, as firstSmallest does.
    ties.activateTemplates({"W", "V", "Caret", "V", "M", "W", "W"});
    cases.push_back({"ties", ties});
    GeometricRecognizer odd = gameRecognizer();
    odd.addTemplate("flat", {{0, 5}, {100, 5}});
    odd.addTemplate("tap", {{5, 5}});
    odd.activateTemplates({"flat", "tap"});
    // A second recogniser with its own point count makes the template of another length. It goes
    // straight into activeTemplates, after activation, and the position begin() + 2 needs at least
    // two active templates to exist.
    GeometricRecognizer shorter;
    shorter.pointCount = 64;
    odd.activeTemplates.insert(
        odd.activeTemplates.begin() + 2,
        GestureTemplate("short", shorter.normalizePath(SampleGestures::getGestureW())));
    cases.push_back({"degenerate_templates", odd});
    GeometricRecognizer variants;
    variants.loadMultistrokeTemplates();
    capturedStdout([&] { variants.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"}); });
    // The comparison helpers read activeTemplates, while the letters' variants sit in
    // unistrokeSets, so each set is appended there to become candidates.
    for (const std::vector<GestureTemplate>& set : variants.unistrokeSets) {
        variants.activeTemplates.insert(variants.activeTemplates.end(), set.begin(), set.end());
    }
    cases.push_back({"multi_stroke_variants", variants});
    // A point count that no vector width divides leaves every form a tail of single points.
    GeometricRecognizer odd61;
    // Set before loading, so that the templates are loaded under the same point count the strokes
    // will get. 61 is 15 × 4 + 1 and 7 × 8 + 5, which leaves 1 point over with four doubles to a
    // vector and 5 with eight.
    odd61.pointCount = 61;
    odd61.loadTemplates();
    odd61.activateTemplates(gameNames());
    cases.push_back({"sixty_one_points", odd61});
    return cases;
}

// The game's symbols as drawn and as the game hands them over, the templates' own points, random
// strokes, and the degenerate input the fuzz corpus holds: taps, lines, huge and not-a-number points.
std::vector<std::pair<std::string, Path2D>> pruningStrokes(const GeometricRecognizer& game) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The extreme entries each strain a different step. Near 1e300 the squares overflow; from
    // -1.7e308 to 1.7e308 even the difference does. At 1e16 neighbouring doubles are 2 apart, so
    // adding 1 is lost in rounding. 5e-324 is the smallest positive double, and half of it rounds
    // to zero.
    std::vector<std::pair<std::string, Path2D>> strokes = {
        {"empty", {}},
        {"tap", {{3, 4}}},
        {"still", {{3, 4}, {3, 4}, {3, 4}}},
        {"horizontal_line", {{0, 5}, {100, 5}}},
        {"vertical_line", {{5, 0}, {5, 100}}},
        {"nan_point", {{0, 0}, {std::nan(""), 10}, {20, 0}}},
        {"infinite_point", {{0, 0}, {inf, 10}, {20, 0}}},
        {"minus_infinity", {{-inf, -inf}, {0, 0}, {10, 10}}},
        {"near_1e300", {{1e300, -1e300}, {-1.5e300, 1e300}, {1.7e300, 1.6e300}}},
        {"largest_doubles", {{-1.7e308, 0}, {1.7e308, 1.7e308}, {0, -1.7e308}}},
        {"absorbing", {{1e16, 0}, {1e16 + 2, 0}, {1e16 + 2, 50}}},
        {"denormal", {{0, 0}, {5e-324, 0}, {5e-324, 5e-324}}},
    };
    // The generator is local with a fixed seed, so both tests that call this function get the same
    // strokes. A new draw inserted here changes the random strokes after it.
    std::mt19937 rng(31);
    // Walks the loaded templates and not just the active ones, so a shape the game leaves inactive
    // is drawn too and must find the same winner in both searches.
    for (const GestureTemplate& t : game.templates) {
        const Path2D shape = t.points;
        strokes.push_back({t.name + "_own_points", shape});
        strokes.push_back({t.name + "_half_turned", halfTurned(shape)});
        strokes.push_back({t.name + "_as_handed_over", yNegatedReversed(jittered(rng, shape, 2.0))});
        strokes.push_back({t.name + "_wobbly", jittered(rng, shape, 12.0)});
    }
    for (int i = 0; i < 150; ++i) {
        strokes.push_back(
            {"random_" + std::to_string(i), randomWalk(rng, 2 + static_cast<int>(rng() % 300))});
    }
    return strokes;
}

// Runs each template set against each stroke. The stroke is passed raw because each recogniser
// normalises it with its own settings, such as its point count.
TEST(GoldenSearch, PruningKeepsTheFullSearchsWinner) {
    const GeometricRecognizer game = gameRecognizer();
    const std::vector<std::pair<std::string, Path2D>> strokes = pruningStrokes(game);
    for (const PruningCase& c : pruningCases()) {
        for (const auto& [what, stroke] : strokes) {
            expectPrunedMatchesFull(c.recognizer, stroke, std::string(c.what) + " " + what);
        }
    }
}

// The stroke turned about its centroid by the angle, each point then moved along its radius by a
// random fraction up to `spread`: the bound is as tight as it gets, the distance at that angle.
GestureTemplate turnedCopy(const GeometricRecognizer& r, std::mt19937& rng, const Path2D& stroke,
                           double angle, double spread) {
    std::uniform_real_distribution<double> stretch(-spread, spread);
    // Taken from the stroke before the turn, yet valid after it, since turning about the centroid
    // leaves the centroid in place.
    const Point2D c = r.centroid(stroke);
    Path2D points = r.rotateBy(stroke, angle);
    if (spread > 0.0) {
        for (Point2D& p : points) {
            // With a spread below 1 the factor stays positive and the point keeps its direction. A
            // point 100 from the centroid with k = 1.2 lands at 120: it has moved by 20, exactly
            // the difference of the two radii, and no turn can bring the pair nearer.
            const double k = 1.0 + stretch(rng);
            p = {c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k};
        }
    }
    return GestureTemplate("copy", points);
}

// Checks the bound from both sides: it must not exceed the distance at any angle tried, and on the
// turned copies it must come close to it. The first keeps the pruning correct, the second keeps it
// useful.
TEST(GoldenSearch, LowerBoundHoldsAtEveryAngleAndIsTightOnRadialChanges) {
    const GeometricRecognizer r = gameRecognizer();
    std::mt19937 rng(41);
    std::vector<Path2D> strokes;
    for (const GestureTemplate& t : r.templates) {
        strokes.push_back(t.points);
        strokes.push_back(r.normalizePath(yNegatedReversed(jittered(rng, t.points, 4.0))));
    }
    for (int i = 0; i < 20; ++i) {
        strokes.push_back(r.normalizePath(randomWalk(rng, 2 + static_cast<int>(rng() % 200))));
    }
    // Equals searchAngleRange × (1 - 2 × goldenRatio), an angle where a golden-section search over
    // the whole range first measures. A copy turned by it is met at its smallest distance by the
    // search itself, which leaves the bound no slack.
    const double firstProbe =
        r.goldenRatio * -r.searchAngleRange + (1.0 - r.goldenRatio) * r.searchAngleRange;
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        const Path2D& stroke = strokes[s];
        // Each copy is stored with its angle because the bound is tight at that angle alone.
        std::vector<std::pair<GestureTemplate, double>> tight;
        for (const double angle : {firstProbe, 0.3, -2.0, 7.77}) {
            // Turned exactly, the distance at the angle is zero: the bound's margin must absorb the
            // rounding of the magnitudes.
            tight.emplace_back(turnedCopy(r, rng, stroke, angle, 0.0), angle);
            tight.emplace_back(turnedCopy(r, rng, stroke, angle, 0.3), angle);
        }
        std::vector<GestureTemplate> all = r.activeTemplates;
        for (const auto& [t, angle] : tight) {
            all.push_back(t);
            const double bound = DollarRecognizer::detail::lowerBoundAtAnyAngle(stroke, t);
            const double at = r.distanceAtAngle(stroke, t, angle);
            // No tolerance on this side: a bound even slightly above the true distance could rule
            // out the real winner.
            ASSERT_LE(bound, at) << "stroke " << s << " angle " << angle;
            // The tolerance is relative plus absolute: at a distance of 20 the bound may lie
            // 2.1e-8 below, and at 0 it may fall to -1e-9.
            EXPECT_GE(bound, at * (1.0 - 1e-9) - 1e-9) << "stroke " << s << " angle " << angle;
        }
        for (const GestureTemplate& t : all) {
            const double bound = DollarRecognizer::detail::lowerBoundAtAnyAngle(stroke, t);
            // NaN stands for no bound. These ordinary strokes must have one, and checking it first
            // tells a missing bound from one that is too large.
            ASSERT_FALSE(std::isnan(bound)) << "stroke " << s << " template " << t.name;
            ASSERT_LE(bound, r.distanceAtBestAngle(stroke, t)) << "stroke " << s << " template " << t.name;
            // The step gives 124 angles, from -45 to about 44.9, including ones the search itself
            // need not visit.
            for (double angle = -45.0; angle <= 45.0; angle += 0.731) {
                ASSERT_LE(bound, r.distanceAtAngle(stroke, t, angle))
                    << "stroke " << s << " template " << t.name << " angle " << angle;
            }
        }
    }
}

// Far from the origin the squares of the magnitudes overflow while the distances stay small: no
// bound, and the template is searched, not dropped.
TEST(GoldenSearch, AnOverflowingBoundRulesNothingOut) {
    const GeometricRecognizer r = gameRecognizer();
    std::mt19937 rng(43);
    Path2D far = r.activeTemplates[0].points;
    for (Point2D& p : far) {
        // 1e160 is an ordinary double, but its square would be 1e320 and becomes infinity.
        p = {p.x + 1e160, p.y - 1e160};
    }
    const GestureTemplate copy = turnedCopy(r, rng, far, 0.5, 0.1);
    EXPECT_TRUE(std::isnan(DollarRecognizer::detail::lowerBoundAtAnyAngle(far, copy)));
    // The first candidate stays near the origin, far from the stroke, so the copy at index 1 has
    // to win. Pruning that took a NaN bound as a reason to skip would lose it. The stroke goes in
    // without normalizePath, which would move it back to the origin.
    const std::vector<const GestureTemplate*> candidates = {&r.activeTemplates[1], &copy};
    std::vector<double> distances;
    DollarRecognizer::detail::distancesAtBestAngle(r, far, candidates, distances);
    // Without a finite distance the copy could not win the full search either, and the checks
    // below would prove nothing.
    ASSERT_TRUE(std::isfinite(distances[1]));
    const BestMatch pruned = DollarRecognizer::detail::bestAtBestAngle(r, far, candidates);
    EXPECT_EQ(pruned.index, 1U);
    EXPECT_TRUE(sameBits(pruned.distance, distances[1]));
}

// Narrows the search to one vector form for the guard's life.
struct WidthLimit {
    // The limit belongs to no recogniser, so it affects later searches by whichever one is used
    // until it is lifted.
    explicit WidthLimit(VectorWidth width) { DollarRecognizer::detail::limitVectorWidth(width); }
    // Goes back to the widest form rather than to the previous limit, so guards must not be
    // nested: the inner one's end would lift the outer one's limit too.
    ~WidthLimit() { DollarRecognizer::detail::limitVectorWidth(VectorWidth::avx512); }
    // A copy would lift the limit when it died, while the original was still meant to hold it.
    WidthLimit(const WidthLimit&) = delete;
    WidthLimit& operator=(const WidthLimit&) = delete;
};

// Each form is compared with the plain functions and not with another form, so an error shared by
// two forms still shows. Strokes and cases are built once, before any limit, and serve all forms
// alike.
TEST(GoldenSearch, EveryVectorFormOfThisProcessorGivesThePlainBits) {
    const GeometricRecognizer game = gameRecognizer();
    const std::vector<std::pair<std::string, Path2D>> strokes = pruningStrokes(game);
    const std::vector<PruningCase> cases = pruningCases();
    for (const VectorWidth width : {VectorWidth::portable, VectorWidth::avx2, VectorWidth::avx512}) {
        if (!DollarRecognizer::detail::supportsVectorWidth(width)) continue;
        // Needs a name, since an unnamed guard would end with its own statement. It lives for one
        // pass of the loop, and a failed ASSERT that leaves the test still runs its destructor.
        const WidthLimit limit(width);
        const std::string form = "form " + std::to_string(static_cast<int>(width)) + " ";
        for (const PruningCase& c : cases) {
            // Every third stroke saves time without losing a kind: templates add four strokes each
            // after the 12 fixed ones, so indexes 12, 15, 18 and 21 are own points, wobbly, as
            // handed over and half turned.
            for (std::size_t i = 0; i < strokes.size(); i += 3) {
                const std::string context = form + c.what + " " + strokes[i].first;
                expectSameDistances(c.recognizer, strokes[i].second, context);
                expectPrunedMatchesFull(c.recognizer, strokes[i].second, context);
                const Path2D normalized = c.recognizer.normalizePath(strokes[i].second);
                for (const GestureTemplate& t : c.recognizer.activeTemplates) {
                    const double bound = DollarRecognizer::detail::lowerBoundAtAnyAngle(normalized, t);
                    // Degenerate strokes and templates may have no bound, which is allowed here
                    // because a missing bound rules nothing out.
                    if (std::isnan(bound)) continue;
                    ASSERT_LE(bound, c.recognizer.distanceAtBestAngle(normalized, t))
                        << context << " " << t.name;
                }
            }
        }
    }
}

} // namespace
} // namespace recognizer_test
