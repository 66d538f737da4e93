// The demo player's hand: what it traces for a symbol must be read back as that
// symbol by the recogniser set up as the game scene sets it up, and its own
// randomness must leave the game's generator alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/demo_player.h"
#include "recognizer/geometric_recognizer.h"
#include "state/random.h"

namespace {

using com::zelbo::glyphfury::DemoPlayer;
using DollarRecognizer::Path2D;

const char* const activeSymbols[] = {"V", "Caret", "W", "M", "Custom1", "Custom2", "Horizontal"};

// What the scene records from the touches (the began point, every move, the ended
// point) and hands the recogniser, last point first.
std::string recognise(const DollarRecognizer::GeometricRecognizer& recognizer,
                      const std::vector<DemoPlayer::Input>& touches) {
    Path2D stroke;
    for (const DemoPlayer::Input& touch : touches)
        stroke.emplace_back(touch.world.x, touch.world.y);
    std::reverse(stroke.begin(), stroke.end());
    return recognizer.recognize(stroke, "goldenSearch").name;
}

TEST(DemoHand, TracedStrokesAreReadAsTheirSymbol) {
    DollarRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    recognizer.activateTemplates({"Caret", "V", "W", "M", "Custom1", "Custom2", "Horizontal", "0"});
    constexpr int strokes = 200;
    for (const char* name : activeSymbols) {
        DemoPlayer player(7u);
        int hits = 0;
        std::string misses;
        for (int i = 0; i < strokes; ++i) {
            const auto touches = player.traceStroke(player.drawStroke(name, {320, 560}, 240));
            const std::string got = recognise(recognizer, touches);
            if (got == name) {
                ++hits;
            } else if (misses.size() < 200) {
                misses += got + " ";
            }
        }
        std::printf("%-10s %3d of %d read back (%.1f %%)\n", name, hits, strokes, 100.0 * hits / strokes);
        EXPECT_GE(hits, strokes * 95 / 100) << name << " misread as: " << misses;
    }
}

TEST(DemoHand, TouchesGoDownMoveInFrameOrderAndLiftAtTheEnd) {
    DemoPlayer player(11u);
    const std::vector<eng::Vec2> shape = player.drawStroke("W", {300, 500}, 250);
    const auto touches = player.traceStroke(shape);
    ASSERT_GE(touches.size(), 10u);
    EXPECT_EQ(touches.front().kind, DemoPlayer::Input::Kind::Down);
    EXPECT_EQ(touches.back().kind, DemoPlayer::Input::Kind::Up);
    EXPECT_EQ(touches.front().world, shape.front());
    EXPECT_EQ(touches.back().world, shape.back());
    for (std::size_t i = 1; i + 1 < touches.size(); ++i) {
        EXPECT_EQ(touches[i].kind, DemoPlayer::Input::Kind::Move) << i;
        EXPECT_GE(touches[i].frame, touches[i - 1].frame) << i;
    }
    // A W of this size takes a hand several frames, not one.
    EXPECT_GE(touches.back().frame, 10);
}

TEST(DemoHand, StaysNearItsBoxAndSkipsUnknownNames) {
    DemoPlayer player(3u);
    for (const char* name : activeSymbols) {
        for (const eng::Vec2& p : player.drawStroke(name, {320, 560}, 200)) {
            EXPECT_LT(std::abs(p.x - 320), 170) << name;
            EXPECT_LT(std::abs(p.y - 560), 170) << name;
        }
    }
    EXPECT_TRUE(player.drawStroke("Vertical", {0, 0}, 100).empty());
    EXPECT_TRUE(player.drawStroke("moved", {0, 0}, 100).empty());
    EXPECT_TRUE(player.traceStroke({}).empty());
}

TEST(DemoHand, LeavesTheGamesGeneratorAlone) {
    using com::zelbo::glyphfury::nextRandom;
    using com::zelbo::glyphfury::seedRandom;
    seedRandom(99);
    const long first = nextRandom();
    seedRandom(99);
    DemoPlayer player(5u);
    for (const char* name : activeSymbols)
        player.traceStroke(player.drawStroke(name, {320, 560}, 240));
    EXPECT_EQ(nextRandom(), first);
}

TEST(DemoHand, SameSeedSameHand) {
    DemoPlayer a(21u), b(21u), c(22u);
    const auto strokeA = a.drawStroke("M", {320, 560}, 240);
    EXPECT_EQ(strokeA, b.drawStroke("M", {320, 560}, 240));
    EXPECT_NE(strokeA, c.drawStroke("M", {320, 560}, 240));
}

} // namespace
