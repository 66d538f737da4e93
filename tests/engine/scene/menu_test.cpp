// Menus of two-image items: which touches select and activate which item.

#include <gtest/gtest.h>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/engine/drawing_fixture.h"

namespace {
using namespace drawing_test;
using eng::ImageMenuItem;
using eng::Menu;
using eng::Vec2;
using Phase = eng::EventDispatcher::TouchPhase;

class MenuTouchTest : public DrawingTest {
protected:
    // The pictures must be on disk before item() loads them, and the base SetUp runs first to
    // prepare the engine and scene. Each item is 100 by 50 around its centre, so the first covers
    // world x 250 to 350 and y 375 to 425, the second y 475 to 525, with a gap of 50 between them.
    void SetUp() override {
        DrawingTest::SetUp();
        writePng("normal.png", solidImage(100, 50, kRed));
        writePng("held.png", solidImage(100, 50, kBlue));
        _first = item("first");
        _second = item("second");
        _first->setPosition(Vec2(100, 100));
        _second->setPosition(Vec2(100, 200));
        _menu = Menu::create({_first, _second});
        _menu->setPosition(Vec2(200, 300)); // items at world (300, 400) and (300, 500)
        _scene->addChild(_menu);
    }
    ImageMenuItem* item(const std::string& name) {
        // The name is captured by value because the callback outlives this call. It records which
        // item fired and with what sender, and the tests read both.
        return ImageMenuItem::create("normal.png", "held.png", [this, name](eng::Ref* sender) {
            _pressed.push_back(name);
            _sender = sender;
        });
    }

    Menu* _menu = nullptr;
    ImageMenuItem* _first = nullptr;
    ImageMenuItem* _second = nullptr;
    std::vector<std::string> _pressed;
    eng::Ref* _sender = nullptr;
};

TEST_F(MenuTouchTest, ATapOnAnItemCallsItBackWithItself) {
    EXPECT_EQ(_first->getContentSize(), eng::Size(100, 50));
    // 40 right and 20 up from the first item's centre, inside its half size of 50 by 25. The
    // second tap lies as far the other way from the second item's centre.
    _engine.tap(Vec2(340, 420));
    ASSERT_EQ(_pressed, std::vector<std::string>{"first"});
    EXPECT_EQ(_sender, _first);
    _engine.tap(Vec2(260, 480));
    EXPECT_EQ(_pressed, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MenuTouchTest, TouchesThatDoNotEndOnTheItemDoNotActivateIt) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        std::vector<std::string> pressed;
    };
    // Each path is one touch from press to release. 351 is one unit past the right edge at 350,
    // and y 450 and 460 fall in the gap between the items. The item under the finger at release is
    // the one that fires, but only when the touch began on an item.
    const Case cases[] = {
        {"outside every item", {{100, 100}}, {}},
        {"just beside an item", {{351, 400}}, {}},
        {"dragged off and let go", {{300, 400}, {300, 450}, {300, 460}}, {}},
        {"dragged off and back", {{300, 400}, {300, 460}, {310, 405}}, {"first"}},
        {"dragged onto the other item", {{300, 400}, {300, 500}}, {"second"}},
        {"started outside, ended on an item", {{100, 100}, {300, 400}}, {}},
    };
    for (const Case& c : cases) {
        // All cases share the fixture's items and list, so earlier presses are cleared.
        _pressed.clear();
        _engine.drag(c.path);
        EXPECT_EQ(_pressed, c.pressed) << c.name;
        // However the touch ends, no item may stay selected, or it would keep showing its held
        // picture.
        EXPECT_FALSE(_first->isSelected() || _second->isSelected()) << c.name;
    }
}

TEST_F(MenuTouchTest, TheHeldItemShowsItsSelectedImage) {
    EXPECT_TRUE(near(_engine.capture().pixel(300, row(400)), kRed));
    // The touch is sent phase by phase, not as a tap, so that the picture can be captured while
    // the finger is still down.
    _engine.touch(Phase::Began, Vec2(300, 400));
    EXPECT_TRUE(_first->isSelected());
    EXPECT_TRUE(near(_engine.capture().pixel(300, row(400)), kBlue));
    _engine.touch(Phase::Moved, Vec2(300, 460));
    EXPECT_TRUE(near(_engine.capture().pixel(300, row(400)), kRed)) << "off the item it looks normal again";
    // Cancelling finishes the touch without calling the item back.
    _engine.touch(Phase::Cancelled, Vec2(300, 460));
    EXPECT_TRUE(_pressed.empty());
}

TEST_F(MenuTouchTest, DisabledHiddenItemsAndDisabledMenusIgnoreTouches) {
    _first->setEnabled(false);
    _engine.tap(Vec2(300, 400));
    _second->setVisible(false);
    _engine.tap(Vec2(300, 500));
    EXPECT_TRUE(_pressed.empty());
    // The first item is enabled again, so the disabled menu is the only thing left that can stop
    // the next tap. The hidden menu is then tested alone in the same way.
    _first->setEnabled(true);
    _menu->setEnabled(false);
    _engine.tap(Vec2(300, 400));
    EXPECT_TRUE(_pressed.empty());
    _menu->setEnabled(true);
    _menu->setVisible(false);
    _engine.tap(Vec2(300, 400));
    EXPECT_TRUE(_pressed.empty());
    _menu->setVisible(true);
    // The same tap works once every switch is back on, which shows that the earlier silence came
    // from the switches and not from a missed position.
    _engine.tap(Vec2(300, 400));
    EXPECT_EQ(_pressed, std::vector<std::string>{"first"});
}

TEST_F(MenuTouchTest, AClaimedTouchIsSwallowedAndOthersPassOn) {
    int heardBelow = 0;
    eng::Node* below = eng::Node::create();
    // Z-order -1 puts this node beneath the menu, so the menu is offered each touch first.
    _scene->addChild(below, -1);
    eng::TouchListener* listener = eng::TouchListener::create();
    // Returning false leaves the touch unclaimed; the listener only counts what reaches it.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        ++heardBelow;
        return false;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                               below);
    _engine.tap(Vec2(300, 400));
    EXPECT_EQ(heardBelow, 0);
    // This tap misses both items, so the menu does not claim it and it travels on to the node
    // below.
    _engine.tap(Vec2(100, 100));
    EXPECT_EQ(heardBelow, 1);
}

TEST_F(MenuTouchTest, ACallbackMayRemoveTheMenu) {
    // The menu leaves the scene while it is still handling the touch that called this, so it and
    // the item must stay alive until the callback returns.
    _first->setCallback([this](eng::Ref*) { _menu->removeFromParent(); });
    _engine.tap(Vec2(300, 400));
    // A step lets deferred releases happen, so the tap below would reach any listener that had
    // outlived its menu.
    _engine.step();
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    _engine.tap(Vec2(300, 400));
}

TEST_F(MenuTouchTest, AMenuTakenOutAndPutBackStillAnswers) {
    // Removal drops the scene's reference; this one keeps the menu alive until it is added again.
    eng::RefPtr<Menu> keep(_menu);
    _menu->removeFromParent();
    _scene->addChild(_menu);
    _engine.tap(Vec2(300, 400));
    EXPECT_EQ(_pressed, std::vector<std::string>{"first"});
}

TEST_F(MenuTouchTest, ItemsNeedTheirNormalPictureOnly) {
    // Without the normal picture there is no item, whereas a missing held picture still gives a
    // usable one. Each of the two calls names one missing file, which accounts for the two log
    // lines below.
    EXPECT_EQ(ImageMenuItem::create("nothere.png", "held.png", nullptr), nullptr);
    ImageMenuItem* plain = ImageMenuItem::create("normal.png", "nothere.png", nullptr);
    ASSERT_NE(plain, nullptr);
    plain->selected();
    EXPECT_TRUE(plain->isSelected());
    EXPECT_EQ(_log.size(), 2u);
}

} // namespace
