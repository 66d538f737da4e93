// Buttons: which touches they claim, the phases and clicks they report, and the
// look they show while held, disabled or dimmed.

#include <gtest/gtest.h>

#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/ui/button.h"
#include "tests/engine/drawing_fixture.h"

namespace {

using namespace drawing_test;
using eng::Button;
using eng::Vec2;
using Phase = eng::EventDispatcher::TouchPhase;
using Type = eng::Widget::TouchEventType;

// A 100 x 60 button centred at (320, 568): x 270..370, y 538..598.
constexpr Vec2 kCentre{320, 568};
// Level with the button's centre but 130 to the right of its edge at x 370.
constexpr Vec2 kOutside{500, 568};

// Puts one button with three differently coloured images into the scene, so a single pixel tells
// which image is drawn. Its two listeners record into `events` and `clicks` separately, which lets
// a test see a touch that ends without a click.
class ButtonTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("normal.png", solidImage(100, 60, kWhite));
        writePng("pressed.png", solidImage(100, 60, kRed));
        writePng("disabled.png", solidImage(100, 60, kBlue));
        button = Button::create("normal.png", "pressed.png", "disabled.png");
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // `button` without checking it.
        ASSERT_NE(button, nullptr);
        button->setPosition(kCentre);
        _scene->addChild(button);
        button->addTouchEventListener([this](eng::Ref* sender, Type type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        button->addClickEventListener([this](eng::Ref*) { ++clicks; });
    }

    void touch(Phase phase, Vec2 at) { _engine.touch(phase, at); }

    // The colour drawn at the button's centre.
    eng::Color4B centreColour() {
        // Captures anew on each call, so the colour reflects the button's state at that moment;
        // row() turns the world y into an image row.
        const eng::Image image = _engine.capture();
        return image.pixel(320, row(568));
    }

    // A plain pointer that owns nothing: once the pool has let go, the button lives as long as the
    // scene or a test holds it.
    Button* button = nullptr;
    std::vector<Type> events;
    int clicks = 0;
};

// A sequence of touches with the phases and the number of clicks it should produce.
struct PhaseCase {
    const char* name;
    std::vector<std::pair<Phase, Vec2>> touches;
    std::vector<Type> events;
    int clicks;
};

TEST_F(ButtonTest, ReportsPhasesInsideAndOutsideItsBox) {
    // Where the touch begins decides whether the button follows it at all: pressed outside, it
    // reports nothing, even when the finger slides in. Once claimed, moves are reported outside
    // the box too, and the place of release decides between Ended with a click and Canceled
    // without one. The corner case uses points 1 inside the edges: 271 against 270 and 597 against
    // 598.
    const PhaseCase cases[] = {
        {"tap inside", {{Phase::Began, kCentre}, {Phase::Ended, kCentre}}, {Type::Began, Type::Ended}, 1},
        {"tap on the box's corner",
         {{Phase::Began, {271, 539}}, {Phase::Ended, {369, 597}}},
         {Type::Began, Type::Ended},
         1},
        {"slide out and release outside",
         {{Phase::Began, kCentre}, {Phase::Moved, kOutside}, {Phase::Ended, kOutside}},
         {Type::Began, Type::Moved, Type::Canceled},
         0},
        {"slide out and back in",
         {{Phase::Began, kCentre},
          {Phase::Moved, kOutside},
          {Phase::Moved, {330, 570}},
          {Phase::Ended, {330, 570}}},
         {Type::Began, Type::Moved, Type::Moved, Type::Ended},
         1},
        {"press outside, slide in",
         {{Phase::Began, kOutside}, {Phase::Moved, kCentre}, {Phase::Ended, kCentre}},
         {},
         0},
        {"cancelled by the system",
         {{Phase::Began, kCentre}, {Phase::Cancelled, kCentre}},
         {Type::Began, Type::Canceled},
         0},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one button, so the records of the previous case have to go first.
        events.clear();
        clicks = 0;
        for (const auto& [phase, at] : c.touches)
            touch(phase, at);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(clicks, c.clicks);
        // However the touch ended, the button must not stay highlighted.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, RemembersWhereTheTouchBeganMovedAndEnded) {
    touch(Phase::Began, {300, 560});
    // Far outside the box, yet still recorded, since the button claimed this touch when it began.
    touch(Phase::Moved, {600, 100});
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(300, 560));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(600, 100));
    // Differs from the last move, so the end position must come from the release itself.
    touch(Phase::Ended, {610, 90});
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(610, 90));
}

TEST_F(ButtonTest, ClaimsNothingWhenHiddenDisabledOrNotTouchEnabled) {
    eng::Node* parent = eng::Node::create();
    _scene->addChild(parent);
    // Holds a reference across the change of parent, so that leaving the scene cannot free the
    // button; it is released once the new parent has it.
    button->retain();
    button->removeFromParent();
    parent->addChild(button);
    button->release();
    int behind = 0;
    eng::TouchListener* below = eng::TouchListener::create();
    // The result is true from the first call on, so this listener claims whatever reaches it, and
    // `behind` counts the touches that the button let through.
    below->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++behind > 0; };
    // Priority 1 places it after the button: while the button accepts touches, the count does not
    // grow.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);

    struct Case {
        const char* name;
        std::function<void(bool)> set; // false: the state that refuses the touch
    };
    const Case cases[] = {
        {"hidden", [&](bool on) { button->setVisible(on); }},
        {"parent hidden", [&](bool on) { parent->setVisible(on); }},
        {"disabled", [&](bool on) { button->setEnabled(on); }},
        {"touch disabled", [&](bool on) { button->setTouchEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        behind = 0;
        c.set(false);
        _engine.tap(kCentre);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(behind, 1);
        // Undoes the refusing state, which proves that it can be reversed and gives the next case
        // a working button.
        c.set(true);
        _engine.tap(kCentre);
        // One tap reports two phases, Began and Ended.
        EXPECT_EQ(events.size(), 2u);
        EXPECT_EQ(behind, 1); // swallowed by the button
    }
}

TEST_F(ButtonTest, ShowsThePressedImageOnlyWhileHeldInside) {
    EXPECT_TRUE(near(centreColour(), kWhite));
    touch(Phase::Began, kCentre);
    EXPECT_TRUE(near(centreColour(), kRed));
    // The touch is still held here; leaving the box is enough to bring the normal image back, and
    // returning shows the pressed one again.
    touch(Phase::Moved, kOutside);
    EXPECT_TRUE(near(centreColour(), kWhite));
    touch(Phase::Moved, kCentre);
    EXPECT_TRUE(near(centreColour(), kRed));
    touch(Phase::Ended, kCentre);
    EXPECT_TRUE(near(centreColour(), kWhite));
}

TEST_F(ButtonTest, DisabledShowsItsDisabledImageAndDimmedIsDarker) {
    button->setEnabled(false);
    EXPECT_TRUE(near(centreColour(), kBlue));
    // Enabled again before dimming, so that the normal white image is the one being darkened.
    button->setEnabled(true);
    button->setBright(false);
    const eng::Color4B dim = centreColour();
    // White at half brightness is about 127 in each colour channel, with a tolerance of 10; alpha
    // stays at 255.
    EXPECT_TRUE(near(dim, {127, 127, 127, 255}, 10)) << int(dim.r);
    button->setBright(true);
    EXPECT_TRUE(near(centreColour(), kWhite));
}

TEST_F(ButtonTest, PressedAndDisabledImagesDefaultToTheNormalOne) {
    Button* plain = Button::create("normal.png");
    ASSERT_NE(plain, nullptr);
    plain->setPosition(kCentre);
    // Both buttons sit at the same place, so the fixture's one is hidden to leave the touch and
    // the pixel to `plain`.
    button->setVisible(false);
    _scene->addChild(plain);
    touch(Phase::Began, kCentre);
    // The button is held at this point, so white means that the normal image stands in for the
    // missing pressed one.
    EXPECT_TRUE(near(centreColour(), kWhite));
    touch(Phase::Ended, kCentre);
    plain->setEnabled(false);
    EXPECT_TRUE(near(centreColour(), kWhite));
}

TEST_F(ButtonTest, MissingNormalImageGivesNoButton) {
    EXPECT_EQ(Button::create("nowhere.png"), nullptr);
    // The failure must also leave a message in the log, not just a null pointer.
    EXPECT_FALSE(_log.empty());
}

TEST_F(ButtonTest, ClickHandlerMayRemoveTheButton) {
    _engine.step(); // the pool lets go: the scene is the button's only owner
    // This handler takes the place of the one from SetUp(): if both ran, a single tap would count
    // 2.
    button->addClickEventListener([this](eng::Ref*) {
        ++clicks;
        // Drops the last reference while the button is still reporting its click, so the engine
        // must cope with the button going away inside its own handler.
        button->removeFromParent();
    });
    _engine.tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    _engine.tap(kCentre); // nobody there now
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TouchWorksAgainAfterTheButtonIsCleanedUpAndAddedBack) {
    eng::RefPtr<Button> keep(button);
    button->removeFromParent(); // with clean-up: its listener goes
    _scene->addChild(button);
    // The listener was dropped on removal, so a click here shows that adding the button back
    // registers it again.
    _engine.tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

} // namespace
