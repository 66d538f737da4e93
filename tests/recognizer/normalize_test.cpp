/*
 * Checks the steps that turn a raw stroke into the form the recogniser compares: resampling to 128
 * points, an optional turn, stretching to a 250 by 250 box, centring, and packing into a unit
 * vector. Some tests use small strokes whose results can be worked out by hand. Others sweep
 * seeded random strokes and compare the recogniser bit for bit with a second computation, either a
 * plain insertion walk or the single steps called in order. Each sweep seeds its own generator, so
 * a reported trial number leads back to the same stroke as long as the draws before it stay
 * unchanged.
 */
#include "recognizer_fixtures.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace recognizer_test {
namespace {

using DollarRecognizer::Rect2D;

Path2D randomStroke(std::mt19937& rng, int count) {
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    Path2D points;
    for (int i = 0; i < count; ++i) {
        // Inside braces the x draw is evaluated before the y draw, so a seed fixes which
        // coordinate gets which number.
        points.push_back({coordinate(rng), coordinate(rng)});
    }
    return points;
}

// Equal bit for bit, so that the not-a-number points of degenerate strokes compare too.
bool sameBits(const Path2D& a, const Path2D& b) {
    // Comparing sizes first keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Stricter than ==, since 0.0 and -0.0 differ here, while a not-a-number value equals one
        // with the same bits.
        if (std::bit_cast<std::uint64_t>(a[i].x) != std::bit_cast<std::uint64_t>(b[i].x)) return false;
        if (std::bit_cast<std::uint64_t>(a[i].y) != std::bit_cast<std::uint64_t>(b[i].y)) return false;
    }
    return true;
}

TEST(Resample, TwoPointStrokeGivesUnitSteps) {
    const GeometricRecognizer recognizer;
    // Length 127 over the 127 gaps between 128 points gives steps of 1, so point i lies at x = i.
    const Path2D points = recognizer.resample({{0, 0}, {127, 0}});
    ASSERT_EQ(points.size(), 128U);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, static_cast<double>(i), 1e-9) << i;
        EXPECT_EQ(points[i].y, 0.0) << i;
    }
}

// The last point comes either from the final append or from the last interpolation; both ways
// the count is exact.
TEST(Resample, AnyStrokeOfPositiveLengthGivesExactlyPointCount) {
    const GeometricRecognizer recognizer;
    std::mt19937 rng(7);
    int appended = 0;
    int interpolated = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        // Strokes have 2 to 61 points.
        const Path2D stroke = randomStroke(rng, 2 + trial % 60);
        const Path2D points = recognizer.resample(stroke);
        ASSERT_EQ(points.size(), 128U) << trial;
        // Only coordinates are compared, so an interpolated point that lands exactly on the
        // stroke's end counts as appended.
        if (points.back() == stroke.back()) {
            ++appended;
        } else {
            ++interpolated;
        }
    }
    // Both ways must occur, or the sweep would have tested only one of them.
    EXPECT_GT(appended, 0);
    EXPECT_GT(interpolated, 0);
}

// The resampling walk as first described: the path is copied and every new point is inserted
// into the copy, so that the next step measures from it.
Path2D resampleByInsertion(Path2D path, int pointCount) {
    const GeometricRecognizer r;
    // pointCount points have pointCount - 1 gaps between them. A single point has length 0 and
    // never enters the loop.
    const double interval = r.pathLength(path) / static_cast<double>(pointCount - 1);
    double accumulated = 0.0;
    Path2D out = {path.front()};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double d = r.getDistance(path[i - 1], path[i]);
        if (accumulated + d >= interval) {
            // The share of this segment still needed to fill the interval: with interval 10,
            // accumulated 4 and d 12, t = 6 / 12 = 0.5. The result is compared by bits, so even an
            // algebraically equal rearrangement of this arithmetic can fail the test.
            const double t = (interval - accumulated) / d;
            const Point2D q{path[i - 1].x + t * (path[i].x - path[i - 1].x),
                            path[i - 1].y + t * (path[i].y - path[i - 1].y)};
            out.push_back(q);
            // After ++i the inserted point is path[i - 1], so the rest of the same segment is
            // measured from it and a long segment can yield many points.
            path.insert(path.begin() + static_cast<std::ptrdiff_t>(i), q);
            accumulated = 0.0;
        } else {
            accumulated += d;
        }
    }
    // Rounding can leave the walk just short of its last interval, with 127 points instead of 128;
    // the stroke's own end then completes the count.
    if (out.size() == static_cast<std::size_t>(pointCount - 1)) out.push_back(path.back());
    return out;
}

TEST(Resample, GivesExactlyTheInsertionWalk) {
    const GeometricRecognizer recognizer;
    std::mt19937 rng(19);
    for (int trial = 0; trial < 3000; ++trial) {
        Path2D stroke = randomStroke(rng, 1 + trial % 200);
        // When trial is a multiple of 200, the one-point stroke becomes two equal points. Its
        // interval is 0, t is 0 / 0, and the output holds not-a-number coordinates, which is why
        // the comparison goes by bits.
        if (trial % 5 == 0) stroke.push_back(stroke.back());
        ASSERT_TRUE(sameBits(recognizer.resample(stroke), resampleByInsertion(stroke, 128))) << trial;
    }
}

TEST(ScaleToSquare, StretchesEachAxisOnItsOwn) {
    const GeometricRecognizer recognizer;
    // The box is 2 wide and 1 high, so x is multiplied by 125 and y by 250. The offset from the
    // origin is scaled too, not removed: (1, 1) goes to (125, 250).
    const Path2D points = recognizer.scaleToSquare({{1, 1}, {3, 2}});
    EXPECT_DOUBLE_EQ(points[0].x, 125.0);
    EXPECT_DOUBLE_EQ(points[0].y, 250.0);
    EXPECT_DOUBLE_EQ(points[1].x, 375.0);
    EXPECT_DOUBLE_EQ(points[1].y, 500.0);
}

TEST(RotateToZero, TurnsByMinusTheIndicativeAngle) {
    const GeometricRecognizer recognizer;
    // First point left of the centroid (0, 0): indicative angle 0, nothing moves.
    const Path2D left = {{-2, 0}, {1, 1}, {1, -1}};
    const Path2D unturned = recognizer.rotateToZero(left);
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_NEAR(unturned[i].x, left[i].x, 1e-12);
        EXPECT_NEAR(unturned[i].y, left[i].y, 1e-12);
    }
    // First point below the centroid: the path turns by -pi/2, so (0, -2) goes to (-2, 0).
    const Path2D below = {{0, -2}, {1, 1}, {-1, 1}};
    const Path2D turned = recognizer.rotateToZero(below);
    EXPECT_NEAR(turned[0].x, -2.0, 1e-12);
    EXPECT_NEAR(turned[0].y, 0.0, 1e-12);
    // A turn by -pi/2 maps (x, y) to (y, -x). Swapping the axes would also send (0, -2) to (-2,
    // 0), but would leave (1, 1) in place, so this point tells the two apart.
    EXPECT_NEAR(turned[1].x, 1.0, 1e-12);
    EXPECT_NEAR(turned[1].y, -1.0, 1e-12);
}

TEST(RotateBy, TurnsAboutTheCentroid) {
    const GeometricRecognizer recognizer;
    // The centroid is (11, 10) and the points lie 1 to its left and right; a quarter turn puts
    // them 1 below and 1 above it.
    const Path2D turned = recognizer.rotateBy({{10, 10}, {12, 10}}, std::numbers::pi / 2);
    EXPECT_NEAR(turned[0].x, 11.0, 1e-12);
    EXPECT_NEAR(turned[0].y, 9.0, 1e-12);
    EXPECT_NEAR(turned[1].x, 11.0, 1e-12);
    EXPECT_NEAR(turned[1].y, 11.0, 1e-12);
}

TEST(NormalizePath, CentresAndStretchesWithoutTurning) {
    const GeometricRecognizer recognizer;
    // A stroke drawn straight down and then right keeps that orientation.
    const Path2D points = recognizer.normalizePath({{0, 100}, {0, 0}, {40, 0}});
    ASSERT_EQ(points.size(), 128U);
    const Point2D c = recognizer.centroid(points);
    EXPECT_NEAR(c.x, 0.0, 1e-9);
    EXPECT_NEAR(c.y, 0.0, 1e-9);
    const Rect2D box = recognizer.boundingBox(points);
    EXPECT_NEAR(box.width, 250.0, 1e-9);
    EXPECT_NEAR(box.height, 250.0, 1e-9);
    // The first point has the smallest x and the largest y, and the last point the largest x, so
    // they must sit on those sides of the box.
    EXPECT_NEAR(points.front().x, box.x, 1e-9);
    EXPECT_NEAR(points.front().y, box.y + 250.0, 1e-9);
    EXPECT_NEAR(points.back().x, box.x + 250.0, 1e-9);
}

TEST(NormalizePath, IsTheStepsInOrderToTheBit) {
    std::mt19937 rng(23);
    for (const bool invariant : {false, true}) {
        GeometricRecognizer r;
        r.setRotationInvariance(invariant);
        for (int trial = 0; trial < 1000; ++trial) {
            const Path2D stroke = randomStroke(rng, 1 + trial % 150);
            Path2D steps = r.resample(stroke);
            if (invariant) steps = r.rotateToZero(steps);
            // The stretch comes after the turn because the bounding box depends on the
            // orientation, and centring comes last.
            steps = r.translateToOrigin(r.scaleToSquare(steps));
            ASSERT_TRUE(sameBits(r.normalizePath(stroke), steps)) << trial;
        }
    }
}

TEST(NormalizePath, RotationInvariantTurnsToTheIndicativeAngle) {
    GeometricRecognizer recognizer;
    recognizer.setRotationInvariance(true);
    const Path2D points = recognizer.normalizePath({{0, 100}, {0, 0}, {40, 0}});
    const Point2D c = recognizer.centroid(points);
    EXPECT_NEAR(c.x, 0.0, 1e-9);
    EXPECT_NEAR(c.y, 0.0, 1e-9);
    // After the turn, the first point lay directly left of the centroid; scaling keeps it on the axis.
    EXPECT_NEAR(points.front().y, 0.0, 1e-9);
    // A path turned the opposite way would also start on the axis, but right of the centroid.
    EXPECT_LT(points.front().x, 0.0);
}

TEST(Vectorize, GivesAUnitVectorOfTwoValuesPerPoint) {
    const GeometricRecognizer recognizer;
    std::mt19937 rng(3);
    for (int trial = 0; trial < 50; ++trial) {
        const std::vector<double> v =
            recognizer.vectorize(recognizer.normalizePath(randomStroke(rng, 5 + trial)));
        ASSERT_EQ(v.size(), 256U);
        double sum = 0.0;
        for (double e : v) {
            sum += e * e;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
}

TEST(Vectorize, OrientationSensitiveSnapsToTheNearestBaseOrientation) {
    const GeometricRecognizer recognizer;
    // First point at 30 degrees: floor((0.5236 + 0.3925) / 0.785) = 1, so the path turns to 0.785.
    const std::vector<double> v = recognizer.Vectorize({{std::cos(0.5236), std::sin(0.5236)}, {0, 0}}, true);
    ASSERT_EQ(v.size(), 4U);
    EXPECT_NEAR(std::atan2(v[1], v[0]), 0.785, 1e-9);
    // The first point alone carries the whole unit length, so the second stayed at (0, 0): the
    // path was not centred before scaling.
    EXPECT_NEAR(v[0] * v[0] + v[1] * v[1], 1.0, 1e-12);
    const std::vector<double> plain = recognizer.Vectorize({{3, 4}, {0, 0}}, false);
    EXPECT_DOUBLE_EQ(plain[0], 0.6);
    EXPECT_DOUBLE_EQ(plain[1], 0.8);
}

TEST(Angles, UseThreePointOneFourForPi) {
    const GeometricRecognizer recognizer;
    EXPECT_DOUBLE_EQ(recognizer.Deg2Rad(180.0), 3.14);
    EXPECT_DOUBLE_EQ(recognizer.Rad2Deg(3.14), 180.0);
    // 30 * 3.14 / 180; the full value of pi would give 0.5235988.
    EXPECT_EQ(recognizer.Deg2Rad(30.0), 0.5233333333333333);
}

TEST(Round, RoundsHalvesAwayFromZero) {
    const GeometricRecognizer recognizer;
    EXPECT_DOUBLE_EQ(recognizer.Round(1.23456, 3), 1.235);
    // Rounding half to even, or adding 0.5 and taking the floor, would give -2 here.
    EXPECT_DOUBLE_EQ(recognizer.Round(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(recognizer.Round(2.5, 0), 3.0);
}

TEST(SetRotationInvariance, SetsTheSearchRangeWithTheFlag) {
    GeometricRecognizer recognizer;
    recognizer.setRotationInvariance(true);
    EXPECT_TRUE(recognizer.rotationInvariant);
    EXPECT_EQ(recognizer.searchAngleRange, 45.0);
    recognizer.setRotationInvariance(false);
    EXPECT_FALSE(recognizer.rotationInvariant);
    EXPECT_EQ(recognizer.searchAngleRange, 15.0);
}

TEST(Geometry, DistanceLengthCentroidAndBox) {
    const GeometricRecognizer recognizer;
    EXPECT_DOUBLE_EQ(recognizer.getDistance({1, 1}, {4, 5}), 5.0);
    // 5 for the 3-4-5 segment plus 6 for the vertical one.
    EXPECT_DOUBLE_EQ(recognizer.pathLength({{0, 0}, {3, 4}, {3, 10}}), 11.0);
    EXPECT_DOUBLE_EQ(recognizer.pathLength({{5, 5}}), 0.0);
    const Point2D c = recognizer.centroid({{0, 0}, {3, 6}, {6, 0}});
    EXPECT_DOUBLE_EQ(c.x, 3.0);
    EXPECT_DOUBLE_EQ(c.y, 2.0);
    // x runs from -3 to 5 and y from -1 to 4; the box's corner combines minima taken from
    // different points.
    const Rect2D box = recognizer.boundingBox({{2, -1}, {-3, 4}, {5, 0}});
    EXPECT_DOUBLE_EQ(box.x, -3.0);
    EXPECT_DOUBLE_EQ(box.y, -1.0);
    EXPECT_DOUBLE_EQ(box.width, 8.0);
    EXPECT_DOUBLE_EQ(box.height, 5.0);
}

} // namespace
} // namespace recognizer_test
