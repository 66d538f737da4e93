// The trail under a stroke, and strokes of any length: the scene keeps a fixed
// number of nodes for the trail, however many points a stroke has.

#include <cmath>
#include <numbers>

#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using Phase = eng::EventDispatcher::TouchPhase;

// Image rows count down from the top while world y counts up from the bottom, so the row is
// flipped: in an image 1136 pixels high, world y 500 is read from row 635. One pixel must stand
// for one world unit, since nothing is scaled here.
bool isTrailRed(const eng::Image& image, eng::Vec2 world) {
    const eng::Color4B p =
        image.pixel(static_cast<int>(world.x), image.height - 1 - static_cast<int>(world.y));
    return p.r > 200 && p.g < 60 && p.b < 60;
}

TEST_F(GameSceneTest, TheTrailShowsEverySegmentOfTheStrokeInAFixedNumberOfNodes) {
    startRun();
    // An L, then a slow curve: each point of it a move of the finger.
    world.engine().touch(Phase::Began, {100, 800});
    for (int i = 1; i <= 100; ++i)
        world.engine().touch(Phase::Moved, {100, 800 - 3.0f * i});
    for (int i = 1; i <= 100; ++i)
        world.engine().touch(Phase::Moved, {100 + 3.0f * i, 500});
    // A half circle around (500, 500) with radius 100. It starts near (400, 500), where the L
    // ended, dips to (500, 400) and comes up at (600, 500).
    for (int i = 1; i <= 300; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 300;
        world.engine().touch(Phase::Moved, {500 - 100 * std::cos(a), 500 - 100 * std::sin(a)});
    }
    // Regression: every move added a node to the scene.
    EXPECT_LE(game->getLayerDraw()->getChildrenCount(), 2u);
    // The touch that begins the stroke counts too: 1 + 100 + 100 + 300.
    EXPECT_EQ(game->getPath().size(), 501u);
    // Captured before the finger lifts, because the end of the stroke takes the trail away.
    const eng::Image image = world.engine().capture();
    for (eng::Vec2 onTrail : {eng::Vec2{100, 790},
                              {100, 650},
                              {100, 505},
                              {250, 500},
                              {395, 500},
                              {500, 400},
                              {571, 429},
                              {600, 500}})
        EXPECT_TRUE(isTrailRed(image, onTrail)) << onTrail.x << "," << onTrail.y;
    // This point lies 150 units from the upright leg and 200 above the level one, so it shows that
    // the colour check can also fail.
    EXPECT_FALSE(isTrailRed(image, {250, 700}));

    world.engine().touch(Phase::Ended, {600, 500});
    EXPECT_EQ(game->getLayerDraw()->getChildrenCount(), 0u);
    EXPECT_FALSE(isTrailRed(world.engine().capture(), {100, 650}));
}

TEST_F(GameSceneTest, AFingerRestingOnTheScreenAddsPointsButNoTrail) {
    startRun();
    world.engine().touch(Phase::Began, {300, 300});
    // Read after the first touch, so whatever that touch draws is part of the baseline.
    const int pieces = game->getTrailPieces();
    for (int i = 0; i < 2400; ++i) {
        // Cycles through -0.5, -0.25, 0, 0.25 and 0.5. The longest jump, from the last back to the
        // first, is about 1.4 units.
        const float jitter = static_cast<float>(i % 5) * 0.25f - 0.5f;
        world.engine().touch(Phase::Moved, {300 + jitter, 300 - jitter});
    }
    EXPECT_EQ(game->getPath().size(), 2401u) << "every reported move is a point of the stroke";
    EXPECT_EQ(game->getTrailPieces(), pieces);
    world.engine().touch(Phase::Ended, {300, 300});
    EXPECT_EQ(world.countEffect("sounds/slashed.wav"), 0);
}

TEST_F(GameSceneTest, AStrokeOfAHundredThousandPointsPlaysToItsEnd) {
    // Regression: each move cost more than the last, and such a stroke never ended.
    startRun();
    Enemy* target = addEnemy({"V"});
    const std::vector<eng::Vec2> outline = strokeFor("V");
    constexpr int kPoints = 100000;
    constexpr int kPointsPerFrame = 500;
    std::vector<eng::Vec2> stroke;
    // The division rounds down and the added one makes up for it, so the total cannot fall below
    // kPoints. An outline of 3 points would give 2 legs of 50001.
    const int perLeg = kPoints / static_cast<int>(outline.size() - 1) + 1;
    for (std::size_t leg = 0; leg + 1 < outline.size(); ++leg) {
        // A leg stops short of its own end, which is the next leg's first point, so corners are
        // not doubled. The last corner is added after the loop.
        for (int k = 0; k < perLeg; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(perLeg);
            stroke.push_back(outline[leg] + (outline[leg + 1] - outline[leg]) * f);
        }
    }
    stroke.push_back(outline.back());
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        const Phase phase = i == 0 ? Phase::Began : i + 1 == stroke.size() ? Phase::Ended : Phase::Moved;
        world.engine().touch(phase, stroke[i]);
        // A frame passes at every 500th point, about 200 in all, so the scene also updates while
        // the stroke is still growing.
        if (i % kPointsPerFrame == 0) world.engine().step();
    }
    world.engine().step();
    ASSERT_GE(stroke.size(), static_cast<std::size_t>(kPoints));
    EXPECT_EQ(game->getPath().size(), stroke.size());
    EXPECT_TRUE(target->getIsDestroy()) << "the long V is still a V";
    EXPECT_EQ(game->getLayerDraw()->getChildrenCount(), 0u);
}

} // namespace
} // namespace game_tests
