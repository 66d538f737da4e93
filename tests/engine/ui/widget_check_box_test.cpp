// Check boxes toggle themselves on a click and then tell their listeners; text
// widgets follow their text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "tests/engine/drawing_fixture.h"

namespace {

using namespace drawing_test;
using eng::CheckBox;
using eng::Vec2;
using Phase = eng::EventDispatcher::TouchPhase;

// Taps a check box and checks the order in which its state changes and its listeners hear of it,
// then looks at the pixels drawn for each state. Both listeners append to the one vector `heard`,
// so their order relative to each other can be compared. The text tests measure how the content
// size reacts to changes and count coloured pixels in a captured frame.
constexpr Vec2 kCentre{320, 568};

class CheckBoxTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("box.png", solidImage(80, 80, kWhite));
        writePng("box_held.png", solidImage(80, 80, kGreen));
        // Half the size of the background: centred at (320, 568), the cross covers x 300..340 and
        // y 548..588, the background x 280..360 and y 528..608. A point between the two shows the
        // background in either state.
        writePng("cross.png", solidImage(40, 40, kRed));
        box = CheckBox::create("box.png", "box_held.png", "cross.png");
        ASSERT_NE(box, nullptr);
        box->setPosition(kCentre);
        _scene->addChild(box);
        box->addEventListener([this](eng::Ref* sender, CheckBox::EventType type) {
            EXPECT_EQ(sender, box);
            heard.push_back(type == CheckBox::EventType::Selected ? "selected" : "unselected");
        });
        box->addClickEventListener([this](eng::Ref*) {
            // Reads the state at the time of the call, so the recorded words show whether the
            // toggle had already happened.
            heard.push_back(box->isSelected() ? "click while selected" : "click while unselected");
        });
    }
    // Captures a new frame on each call, so a colour is never left over from an earlier state.
    eng::Color4B colourAt(Vec2 world) { return _engine.capture().pixel(int(world.x), row(world.y)); }

    CheckBox* box = nullptr;
    std::vector<std::string> heard;
};

TEST_F(CheckBoxTest, ClickTogglesBeforeTheListenersHear) {
    _engine.tap(kCentre);
    EXPECT_TRUE(box->isSelected());
    _engine.tap(kCentre);
    EXPECT_FALSE(box->isSelected());
    // Each tap gives two entries, the state event first and the click second, and both already see
    // the new state.
    EXPECT_EQ(heard, (std::vector<std::string>{"selected", "click while selected", "unselected",
                                               "click while unselected"}));
}

TEST_F(CheckBoxTest, ReleaseOutsideLeavesTheStateAlone) {
    _engine.touch(Phase::Began, kCentre);
    _engine.touch(Phase::Moved, {600, 100});
    // Released outside the box, the touch counts as cancelled: no toggle and no click.
    _engine.touch(Phase::Ended, {600, 100});
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(heard.empty());
}

TEST_F(CheckBoxTest, SettingTheStateInCodeReportsNothing) {
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    // Only a click reports a change, so code can set the state without setting off its own
    // listeners.
    EXPECT_TRUE(heard.empty());
}

TEST_F(CheckBoxTest, ShowsTheCrossWhileSelectedAndTheHeldBackground) {
    const Vec2 corner{285, 533}; // inside the background, outside the cross
    EXPECT_TRUE(near(colourAt(kCentre), kWhite));
    _engine.touch(Phase::Began, kCentre);
    // Sampled off the centre, where the cross cannot hide the background.
    EXPECT_TRUE(near(colourAt(corner), kGreen));
    _engine.touch(Phase::Ended, kCentre);
    // The release completed the click, so the box is now selected and the cross covers the centre.
    EXPECT_TRUE(near(colourAt(kCentre), kRed));
    EXPECT_TRUE(near(colourAt(corner), kWhite));
}

class TextTest : public DrawingTest {};

TEST_F(TextTest, ContentSizeFollowsTheText) {
    eng::Text* text = eng::Text::create("Hi", "", 30);
    ASSERT_NE(text, nullptr);
    const float shortWidth = text->getContentSize().width;
    EXPECT_GT(shortWidth, 0.0f);
    text->setString("Hello there, longer");
    EXPECT_EQ(text->getString(), "Hello there, longer");
    // 19 characters against 2, so twice the width is a loose bound that does not depend on exact
    // glyph widths.
    EXPECT_GT(text->getContentSize().width, shortWidth * 2.0f);
    text->setFontSize(60);
    // More than the earlier size of 30 would give one line, so changing the font size alone must
    // measure the text again.
    EXPECT_GT(text->getContentSize().height, 50.0f);
}

TEST_F(TextTest, DrawsInItsTextColourAtItsPosition) {
    eng::Text* text = eng::Text::create("MMMM", "", 80);
    text->setTextColor({255, 0, 0, 255});
    text->setPosition(320, 568);
    _scene->addChild(text);
    const eng::Image image = _engine.capture();
    const eng::Size size = text->getContentSize();
    // The text is centred on its position, so its box reaches half the content size to each side.
    const int x0 = int(320 - size.width / 2), x1 = int(320 + size.width / 2);
    // Strict limits leave out edge pixels that are blended with the background.
    const auto red = [](eng::Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    // The larger world y comes first because image rows count downwards from the top.
    EXPECT_GT(countPixels(image, x0, row(568 + size.height / 2), x1, row(568 - size.height / 2), red), 200);
    // Equal counts for the whole frame and for the box mean that no red pixel lies outside the
    // text's content size.
    EXPECT_EQ(countPixels(image, 0, 0, 640, 1136, red),
              countPixels(image, x0, row(568 + size.height / 2), x1, row(568 - size.height / 2), red));
}

} // namespace
