// Strokes without height or without width: the recogniser cannot scale them and
// answers "Unknown"; the scene still reads a level line as "Horizontal".

#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

struct FlatStroke {
    const char* name;
    std::vector<eng::Vec2> points;
    bool slashesHorizontal;
};

class FlatStrokes : public GameSceneTest, public ::testing::WithParamInterface<FlatStroke> {};

// Regression: a perfectly level drag, common with a mouse, never slashed a Horizontal enemy.
TEST_P(FlatStrokes, OnlyALevelLineOfSomeWidthIsHorizontal) {
    const FlatStroke& stroke = GetParam();
    startRun();
    Enemy* level = addEnemy({"Horizontal"}, 1, {110, 200});
    Enemy* other = addEnemy({"V"}, 1, {520, 200});
    world.engine().drag(stroke.points);
    EXPECT_EQ(level->getIsDestroy(), stroke.slashesHorizontal);
    EXPECT_FALSE(other->getIsDestroy());
    EXPECT_EQ(global()->score, stroke.slashesHorizontal ? 1 : 0);
}

std::vector<eng::Vec2> line(eng::Vec2 from, eng::Vec2 to, int points) {
    std::vector<eng::Vec2> out;
    for (int i = 0; i < points; ++i)
        out.push_back(from + (to - from) * (static_cast<float>(i) / (points - 1)));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatStrokes,
    ::testing::Values(FlatStroke{"LevelLeftToRight", line({150, 700}, {450, 700}, 40), true},
                      FlatStroke{"LevelRightToLeft", line({450, 700}, {150, 700}, 40), true},
                      FlatStroke{"LevelBackAndForth", {{200, 700}, {400, 700}, {250, 700}, {420, 700}}, true},
                      FlatStroke{"LevelButNarrowerThanTheTrail", line({300, 700}, {315, 700}, 6), false},
                      FlatStroke{"ATap", {{300, 700}, {300, 700}}, false},
                      FlatStroke{"OneXIsNotVertical", line({300, 900}, {300, 500}, 40), false}),
    [](const ::testing::TestParamInfo<FlatStroke>& c) { return std::string(c.param.name); });

} // namespace
} // namespace game_tests
