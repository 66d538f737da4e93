// Progress indicators: the part of the picture shown for radial and bar kinds.

#include <gtest/gtest.h>

#include "engine/actions/progress_to.h"
#include "engine/scene/progress_indicator.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::ProgressIndicator;
using eng::Vec2;

class ProgressIndicatorTest : public DrawingTest {
protected:
    // The picture has to exist before the sprite loads it. At 200 by 200 around (320, 568), it
    // covers x 220 to 420 and world y 468 to 668.
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("ring.png", solidImage(200, 200, kWhite));
        _indicator = ProgressIndicator::create(eng::Sprite::create("ring.png"));
        _indicator->setPosition(Vec2(320, 568));
        _scene->addChild(_indicator);
    }
    // Whether the point at (dx, dy) from the indicator's centre is drawn.
    bool shown(const eng::Image& image, float dx, float dy) const {
        // A tolerance of 30 accepts slight blending but not half-covered pixels.
        return near(image.pixel(static_cast<int>(320 + dx), row(568 + dy)), kWhite, 30);
    }
    ProgressIndicator* _indicator = nullptr;
};

TEST_F(ProgressIndicatorTest, ARadialIndicatorSweepsClockwiseFromTwelve) {
    struct Case {
        float percentage;
        // Points 70 units from the centre at one, two, four, five, seven, eight, ten and eleven o'clock.
        bool oneToEleven[8];
    };
    // 25% ends at three o'clock and 50% at six. 60% is 216 degrees, or 7.2 hours, so seven is
    // shown and eight is not. Three, six, nine and twelve are not sampled because the sweep's edge
    // can lie right on them.
    const Case cases[] = {
        {0, {false, false, false, false, false, false, false, false}},
        {25, {true, true, false, false, false, false, false, false}},
        {50, {true, true, true, true, false, false, false, false}},
        {60, {true, true, true, true, true, false, false, false}},
        {100, {true, true, true, true, true, true, true, true}},
    };
    const float hours[8] = {1, 2, 4, 5, 7, 8, 10, 11};
    for (const Case& c : cases) {
        _indicator->setPercentage(c.percentage);
        const eng::Image image = _engine.capture();
        for (int i = 0; i < 8; ++i) {
            // The angle runs clockwise from twelve, so sine gives x and cosine gives y. Two
            // o'clock is 60 degrees, about (61, 35).
            const float a = hours[i] / 12.0f * 6.2831853f;
            EXPECT_EQ(shown(image, 70 * std::sin(a), 70 * std::cos(a)), c.oneToEleven[i])
                << c.percentage << "% at " << hours[i] << " o'clock";
        }
    }
}

TEST_F(ProgressIndicatorTest, ARingAtAQuarterFillsTheTopRightQuarter) {
    _indicator->setPercentage(25);
    const eng::Image image = _engine.capture();
    const auto white = [](eng::Color4B c) { return near(c, kWhite, 30); };
    // The top right quarter is 100 by 100. The box stays 2 pixels inside it on each side, leaving
    // 96 by 96, of which 95% must be white.
    const int topRight = countPixels(image, 322, row(666), 418, row(570), white);
    EXPECT_GT(topRight, 96 * 96 * 95 / 100);
    // The whole screen may hold only that quarter plus 400 pixels of edge, so little can be drawn
    // elsewhere.
    EXPECT_LT(countPixels(image, 0, 0, 640, 1136, white), 100 * 100 + 400);
}

TEST_F(ProgressIndicatorTest, ABarGrowsFromItsMidpointAlongItsRate) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        Vec2 shownPoint, hiddenPoint; // offsets from the centre
    };
    // At 50%, half of the 200 units shows along the axis whose rate is 1, while the other axis
    // stays full. Growing from the left covers x -100 to 0, so -50 is shown and 50 is not; from
    // the middle it covers -50 to 50, so -80 is hidden.
    const Case cases[] = {
        {"left to right", {0, 0}, {1, 0}, {-50, 80}, {50, -80}},
        {"right to left", {1, 0}, {1, 0}, {50, 80}, {-50, -80}},
        {"bottom to top", {0, 0}, {0, 1}, {80, -50}, {-80, 50}},
        {"from the middle out", {0.5f, 0.5f}, {1, 0}, {0, 80}, {-80, 0}},
    };
    _indicator->setType(ProgressIndicator::Type::Bar);
    _indicator->setPercentage(50);
    for (const Case& c : cases) {
        _indicator->setMidpoint(c.midpoint);
        _indicator->setBarChangeRate(c.rate);
        const eng::Image image = _engine.capture();
        EXPECT_TRUE(shown(image, c.shownPoint.x, c.shownPoint.y)) << c.name;
        EXPECT_FALSE(shown(image, c.hiddenPoint.x, c.hiddenPoint.y)) << c.name;
    }
}

TEST_F(ProgressIndicatorTest, ThePercentageIsClampedAndTheSizeIsTheSprites) {
    EXPECT_EQ(_indicator->getContentSize(), eng::Size(200, 200));
    _indicator->setPercentage(-5);
    EXPECT_EQ(_indicator->getPercentage(), 0);
    _indicator->setPercentage(150);
    EXPECT_EQ(_indicator->getPercentage(), 100);
    // Without a sprite there is nothing to reveal, so create gives null.
    EXPECT_EQ(ProgressIndicator::create(nullptr), nullptr);
}

TEST_F(ProgressIndicatorTest, AProgressActionFillsTheRingOverTime) {
    _indicator->runAction(eng::ProgressTo::create(2.0f, 100));
    // Sixty steps make one second, half of the action's two, so the percentage has gone from 0 to
    // 50.
    _engine.step(60);
    EXPECT_NEAR(_indicator->getPercentage(), 50, 0.01);
    const eng::Image image = _engine.capture();
    // Half a sweep covers the right side down to six o'clock. The lower right point is therefore
    // shown, while the lower left one, at 225 degrees, is still to come.
    EXPECT_TRUE(shown(image, 50, -50));
    EXPECT_FALSE(shown(image, -50, -50));
}

} // namespace
