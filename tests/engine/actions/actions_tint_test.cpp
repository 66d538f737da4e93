// TintBy's 8-bit wrap: each channel is start + delta x progress with only the low 8
// bits kept and negative results clamped to 0, so a +255 flash from white wraps to
// black at once and from then on pulses between black and white.

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::SceneTest;

class TintWrap : public SceneTest {};

struct ChannelCase {
    const char* name;
    std::uint8_t start;
    int delta;
    float t;
    std::uint8_t expected;
};

TEST_F(TintWrap, ChannelKeepsTheLowEightBitsAndClampsNegativesToZero) {
    const ChannelCase cases[] = {
        {"no progress", 255, 255, 0.0f, 255},
        {"white plus a little wraps to near black", 255, 255, 0.02f, 4}, // 260.1 -> 260 & 255
        {"white plus half", 255, 255, 0.5f, 126},                        // 382.5 -> 382 & 255
        {"white plus all", 255, 255, 1.0f, 254},                         // 510 & 255
        {"no wrap below 256", 100, 100, 0.5f, 150},
        {"exactly 256 wraps to 0", 128, 256, 0.5f, 0},
        {"fraction is dropped", 0, 255, 0.999f, 254}, // 254.7
        {"down within range", 200, -100, 0.5f, 150},
        {"below zero gives 0, not a wrap", 10, -255, 0.5f, 0},
        {"the reverse from 254 ends at 0", 254, -255, 1.0f, 0},
        {"more than one wrap", 0, 1000, 1.0f, 1000 & 0xff},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setColor(Color3B{c.start, 7, c.start});
        RefPtr<TintBy> tint = TintBy::create(1.0f, c.delta, 0, -c.delta);
        tint->startWithTarget(node);
        tint->update(c.t);
        EXPECT_EQ(node->getColor().r, c.expected);
        EXPECT_EQ(node->getColor().g, 7);
        tint->stop();
    }
}

TEST_F(TintWrap, FlashFromWhitePulsesBetweenBlackAndWhite) {
    Node* body = addNode();
    ASSERT_EQ(body->getColor(), Color3B::WHITE);
    TintBy* flash = TintBy::create(0.15f, 255, 255, 255);
    body->runAction(RepeatForever::create(Sequence::create({flash, flash->reverse()})));

    const float dt = 0.15f / 8.0f;
    engine.step(1, dt); // 255 + 255/8 = 286.9 -> 286 & 255: dark at once
    EXPECT_EQ(body->getColor(), (Color3B{30, 30, 30}));
    engine.step(7, dt); // end of the first leg: 510 -> 254
    EXPECT_GE(body->getColor().r, 253);
    engine.step(4, dt); // halfway back: 254 - 127.5 -> 126
    EXPECT_NEAR(body->getColor().r, 126, 1);
    engine.step(4, dt); // back below 0 -> 0: black
    EXPECT_LE(body->getColor().r, 1);
    engine.step(4, dt); // from black, no wrap: 0 + 127.5
    EXPECT_NEAR(body->getColor().r, 127, 1);
    engine.step(4, dt); // white again
    EXPECT_GE(body->getColor().r, 254);
    engine.step(8, dt); // and black
    EXPECT_LE(body->getColor().r, 1);
    EXPECT_EQ(body->getColor().r, body->getColor().b);
}

TEST_F(TintWrap, ReverseNegatesEveryChannel) {
    RefPtr<TintBy> tint = TintBy::create(0.5f, 10, -20, 300);
    TintBy* back = tint->reverse();
    EXPECT_FLOAT_EQ(back->getDuration(), 0.5f);
    EXPECT_EQ(back->getDeltaRed(), -10);
    EXPECT_EQ(back->getDeltaGreen(), 20);
    EXPECT_EQ(back->getDeltaBlue(), -300);
}

} // namespace
