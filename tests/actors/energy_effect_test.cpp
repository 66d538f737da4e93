// The energy orb: its flight, what it adds to the bar on arrival, the button it
// lights at 70, the bar's ceiling, and a missing picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/energy_effect.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/files/files.h"
#include "engine/scene/progress_indicator.h"
#include "engine/ui/button.h"
#include "tests/actors/actor_fixture.h"

namespace actors_test {
namespace {

using com::zelbo::glyphfury::EnergyEffect;

// Follows energy orbs from launch to arrival at a progress bar, with a bar at 5 percent and a
// disabled button built afresh for each test. send() adds an orb to the scene and starts it
// towards kBar. After 1.5 s it arrives, leaves the scene, adds 5 to the bar and lights the button
// once the bar reaches 70. An arrival with a bar also logs a "percent" line, which the log sink
// collects, so tests can count arrivals as well as read the bar.
const eng::Vec2 kBar{100.0f, 1000.0f};

class EnergyEffectTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        bar = eng::ProgressIndicator::create(eng::Sprite::create("img-energybar-inside.png"));
        ASSERT_TRUE(bar);
        bar->setType(eng::ProgressIndicator::Type::Bar);
        bar->setMidpoint({0.0f, 0.0f});
        bar->setBarChangeRate({1.0f, 0.0f});
        bar->setPercentage(5.0f);
        bar->setPosition(kBar);
        scene()->addChild(bar.get());
        button = eng::Button::create("btn-item-fire-normal.png");
        ASSERT_TRUE(button);
        button->setEnabled(false);
        button->setBright(false);
        scene()->addChild(button.get());
        eng::Log::setSink([this](const std::string& line) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a starts-with test.
            if (line.rfind("percent ", 0) == 0) percentLines.push_back(line);
        });
    }

    eng::RefPtr<EnergyEffect> send(eng::Vec2 from = {400.0f, 300.0f}) {
        eng::RefPtr<EnergyEffect> orb(EnergyEffect::create());
        EXPECT_TRUE(orb);
        if (!orb) return orb;
        scene()->addChild(orb.get(), 2);
        orb->setPosition(from);
        orb->startTo(kBar, bar.get(), button.get());
        return orb;
    }

    eng::RefPtr<eng::ProgressIndicator> bar;
    eng::RefPtr<eng::Button> button;
    std::vector<std::string> percentLines;
};

TEST_F(EnergyEffectTest, OrbSpinsWaitsFliesAndFillsTheBarOnArrival) {
    eng::RefPtr<EnergyEffect> orb = send();
    EXPECT_EQ(orb->getContentSize(), lookOf("img-energy.png").size);
    advance(0.25f);
    // Half a turn after 0.25 s while the position is unchanged: the orb spins on the spot before
    // it flies.
    EXPECT_NEAR(orb->getRotation(), 180.0f, 1.0f);
    EXPECT_EQ(orb->getPosition(), eng::Vec2(400.0f, 300.0f));
    advance(1.2f); // 1.45 s
    EXPECT_EQ(orb->getParent(), scene());
    EXPECT_FLOAT_EQ(bar->getPercentage(), 5.0f);
    advance(0.05f);
    EXPECT_EQ(orb->getParent(), nullptr);
    EXPECT_EQ(orb->getPosition(), kBar);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10.0f);
    EXPECT_EQ(percentLines, std::vector<std::string>{"percent 10.000000"});
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(EnergyEffectTest, ThirteenOrbsFromFivePercentLightTheButtonAtSeventy) {
    // 5 + 12 * 5 = 65 stays just under the threshold, and the thirteenth orb brings the bar to
    // exactly 70.
    for (int i = 0; i < 12; ++i)
        send();
    advance(1.6f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 65.0f);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isBright());

    send();
    advance(1.6f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 70.0f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isBright());
    ASSERT_EQ(percentLines.size(), 13u);
    EXPECT_EQ(percentLines.back(), "percent 70.000000");
}

TEST_F(EnergyEffectTest, BarNeverPassesOneHundred) {
    for (int i = 0; i < 25; ++i)
        send();
    // 25 orbs would take the bar to 5 + 125 = 130. Reading it after every frame also catches a
    // value that goes over 100 for a moment and is then pulled back.
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        highest = std::max(highest, bar->getPercentage());
    }
    EXPECT_FLOAT_EQ(highest, 100.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_TRUE(button->isEnabled());

    // At the ceiling one more orb still arrives and keeps the bar full.
    send();
    advance(1.6f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    // The log gives the sum before the ceiling is applied, 100 + 5, while the bar itself stays at
    // 100.
    EXPECT_EQ(percentLines.back(), "percent 105.000000");
}

TEST_F(EnergyEffectTest, BarAndButtonGoneBeforeTheOrbArrivesAreStillSafe) {
    eng::RefPtr<EnergyEffect> orb = send();
    // The scene and this test each hold a reference, so both are given up while the orb is still
    // on its way.
    bar->removeFromParent();
    button->removeFromParent();
    bar.reset();
    button.reset();
    advance(1.6f);
    EXPECT_EQ(orb->getParent(), nullptr);
    ASSERT_EQ(percentLines.size(), 1u);
}

TEST_F(EnergyEffectTest, OrbWithoutBarOrButtonStillFlies) {
    eng::RefPtr<EnergyEffect> orb(EnergyEffect::create());
    scene()->addChild(orb.get(), 2);
    orb->startTo(kBar, nullptr, nullptr);
    advance(1.6f);
    EXPECT_EQ(orb->getParent(), nullptr);
    // With no bar given nothing is logged, unlike the test above, where the bar went away after
    // the start.
    EXPECT_TRUE(percentLines.empty());
}

TEST_F(EnergyEffectTest, MissingPictureGivesNull) {
    // Cleared only now because SetUp() needs the search paths to load the pictures of the bar and
    // the button.
    eng::Files::getInstance()->setSearchPaths({});
    EXPECT_EQ(EnergyEffect::create(), nullptr);
}

} // namespace
} // namespace actors_test
