// Touches, keys and custom events: the claim made in began, swallowing, front-most
// first, listeners that live and die with their nodes, and raw pointer input turned
// into world-space touches by the application (letterbox bars dropped).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/director/transition.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/events/touch.h"
#include "engine/scene/layer.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::SceneTest;
using Phase = EventDispatcher::TouchPhase;

// Rounds to the nearest unit, so that a coordinate of 59.9999 after conversion reads 60; a plain
// cast would cut it to 59.
std::string describe(const Vec2& p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

// All listeners write to one log, so comparing it checks who heard a touch, in which order and
// where, and also that nobody else heard anything.
class TouchTest : public SceneTest {
protected:
    // A touch listener on a new node that logs "<name> <phase> x,y" and claims when `claims`.
    TouchListener* listen(const std::string& name, bool claims, bool swallow, int z = 0) {
        Node* node = Node::create();
        // The node carries the listener's name, which lets a test remove or reorder it through the
        // scene.
        scene->addChild(node, z, name);
        return listenOn(node, name, claims, swallow);
    }
    TouchListener* listenOn(Node* node, const std::string& name, bool claims, bool swallow) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The name is captured by value: the parameter is a reference that may be gone by the time
        // a touch arrives.
        listener->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            log.push_back(name + " began " + describe(t->getLocation()));
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch* t, Event*) {
            log.push_back(name + " moved " + describe(t->getLocation()));
        };
        listener->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + " ended " + describe(t->getLocation()));
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        // Tied to the node, the listener takes its turn from the node's place in the scene and is
        // dropped when the node is cleaned up.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    std::vector<std::string> log;
};

TEST_F(TouchTest, OnlyTheListenerThatClaimedInBeganHearsMovesAndTheEnd) {
    listen("back", true, false);
    listen("front", false, false); // added later: in front, asked first
    // The first point is the began, the last one the end and those between are moves. The front
    // listener refuses in began and so is left out of all that follows.
    engine.drag({{10, 10}, {20, 30}, {40, 50}});
    EXPECT_EQ(log, (std::vector<std::string>{"front began 10,10", "back began 10,10", "back moved 20,30",
                                             "back ended 40,50"}));
}

TEST_F(TouchTest, SwallowingClaimerHidesTheTouchFromTheRest) {
    listen("back", true, false);
    listen("front", true, true);
    // The back listener would claim, but is not even asked: a swallowed touch stops at its
    // claimer.
    engine.drag({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(log, (std::vector<std::string>{"front began 1,1", "front moved 2,2", "front ended 3,3"}));
}

TEST_F(TouchTest, SwallowingListenerThatDoesNotClaimLetsTheTouchThrough) {
    listen("back", true, false);
    listen("front", false, true);
    // Swallowing takes effect through a claim. The front listener refuses, so the back one is
    // asked and hears the end as well.
    engine.tap({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"front began 5,5", "back began 5,5", "back ended 5,5"}));
}

// Added in the order 10, -10, 0 and heard in the order 10, 0, -10. Nobody claims, so all three are
// asked and none hears the end of the tap.
TEST_F(TouchTest, FrontMostByZOrderNotByRegistration) {
    listen("top", false, false, 10);
    listen("bottom", false, false, -10);
    listen("middle", false, false, 0);
    engine.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"top began 0,0", "middle began 0,0", "bottom began 0,0"}));
}

// The last argument is the touch's id. Ending touch 1 must leave the claim on touch 2 alone, so
// the cancel of 2 still arrives after it.
TEST_F(TouchTest, ClaimsAreKeptPerTouch) {
    listen("a", true, false);
    engine.touch(Phase::Began, {1, 1}, 1);
    engine.touch(Phase::Began, {2, 2}, 2);
    engine.touch(Phase::Moved, {3, 3}, 2);
    engine.touch(Phase::Ended, {4, 4}, 1);
    engine.touch(Phase::Cancelled, {5, 5}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a began 1,1", "a began 2,2", "a moved 3,3", "a ended 4,4",
                                             "a cancelled"}));
}

TEST_F(TouchTest, ListenersOfNodesOutsideTheSceneHearNothingAndGoWithTheirNode) {
    Node* outside = Node::create();
    // The node is in no scene that could keep it, so the test holds it until it is added below.
    RefPtr<Node> keep(outside);
    listenOn(outside, "outside", true, false);
    listen("inside", true, false);
    engine.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"inside began 0,0", "inside ended 0,0"}));

    log.clear();
    scene->removeChildByName("inside"); // clean-up drops its listener
    // The listener is not registered again: it was known all along, and entering the running scene
    // is enough for it to be heard.
    scene->addChild(outside);
    engine.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"outside began 0,0", "outside ended 0,0"}));
}

TEST_F(TouchTest, ClaimerRemovedDuringTheTouchHearsNoMore) {
    listen("a", true, false);
    engine.touch(Phase::Began, {1, 1});
    // The claim goes together with the listener. The move and the end reach nobody, and no
    // cancelled call is made for the lost touch either.
    scene->removeChildByName("a");
    engine.touch(Phase::Moved, {2, 2});
    engine.touch(Phase::Ended, {3, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"a began 1,1"}));
}

// The front handler removes its own node while it is being called, so the dispatcher has to keep
// that listener alive until the call returns. It must also look again before asking the back
// listener, which was still registered when delivery began.
TEST_F(TouchTest, HandlerMayRemoveItsOwnNodeAndOthers) {
    TouchListener* back = listen("back", true, false);
    TouchListener* front = listen("front", false, false);
    front->onTouchBegan = [this](Touch*, Event*) {
        scene->removeChildByName("front");
        scene->removeChildByName("back");
        // A claim from a listener that is no longer registered; the end of the tap must not be
        // sent to it.
        return true;
    };
    engine.tap({0, 0});
    EXPECT_TRUE(log.empty()) << "the back listener went before its turn";
    // The pointer can still be read after the removal because no frame has drained the autorelease
    // pool since the listener was made.
    EXPECT_FALSE(back->registered);
}

// The front listener claims without swallowing, so the back one would normally be asked next.
// Stopping the event is the sole reason it is not.
TEST_F(TouchTest, StopPropagationEndsDelivery) {
    listen("back", true, false);
    TouchListener* front = listen("front", true, false);
    front->onTouchBegan = [this](Touch*, Event* event) {
        log.push_back("front began");
        event->stopPropagation();
        return true;
    };
    engine.touch(Phase::Began, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"front began"}));
}

// Lower numbers come first. Negative priorities go before the listeners of the scene's nodes and
// positive ones after them, so -10, -1, scene, 5 is the order whatever the order of registration.
TEST_F(TouchTest, FixedPrioritiesComeBeforeOrAfterTheSceneGraph) {
    listen("graph", false, false);
    auto fixed = [this](const std::string& name, int priority) {
        TouchListener* listener = TouchListener::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    fixed("after", 5);
    fixed("first", -10);
    fixed("before", -1);
    engine.touch(Phase::Began, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "before", "graph began 0,0", "after"}));
    // Listeners with a fixed priority belong to no node, so no clean-up of a scene drops them.
    // They refer to this test's log and have to go before it does.
    dispatcher()->removeAllEventListeners();
}

TEST_F(TouchTest, FrontMostFollowsTheTreeAsItChangesBetweenTouches) {
    // Regression guard for the dispatcher's kept draw order: it must be worked out
    // again after every change of the tree, and only then.
    listen("a", false, false, 1);
    listen("b", false, false, 2);
    engine.tap({0, 0});
    // Raising a from 1 to 3 puts it in front of b at 2, so the second tap is heard by a first.
    scene->getChildByName("a")->setLocalZOrder(3);
    engine.tap({0, 0});
    Node* holder = Node::create();
    // A new node at 5 goes ahead of both: c, a, b.
    scene->addChild(holder, 5);
    listenOn(holder, "c", false, false);
    engine.tap({0, 0});
    scene->removeChildByName("a");
    Node* child = Node::create();
    // A child with a negative order is drawn behind its parent. The last tap therefore asks c,
    // then b, then d below it.
    scene->getChildByName("b")->addChild(child, -1);
    listenOn(child, "d", false, false);
    engine.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"b began 0,0", "a began 0,0", "a began 0,0", "b began 0,0",
                                             "c began 0,0", "a began 0,0", "b began 0,0", "c began 0,0",
                                             "b began 0,0", "d began 0,0"}));
}

TEST_F(TouchTest, ANewRunningSceneIsHeardAtOnce) {
    listen("old", false, false);
    engine.tap({0, 0});
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(next);
    // The replacement waits for a frame, so the new scene is running once this step returns. The
    // old listener left with its scene and must not hear the second tap.
    engine.step();
    listenOn(next, "new", false, false);
    engine.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"old began 0,0", "new began 0,0"}));
}

// Regression: the tests' engine kept its own touches and skipped the checks of
// play, so a test could pass with a touch that play drops.
TEST_F(TouchTest, TheTestsEngineDropsTheTouchesPlayDrops) {
    listen("layer", true, false);
    // arrange brings about the state under test and undo ends it, so that the next case starts
    // from normal play.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Vec2 at;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"paused",
         [] { Director::getInstance()->stopAnimation(); },
         {100, 100},
         [] { Director::getInstance()->startAnimation(); }},
        {"below the design area", [] {}, {100, -20}, [] {}},
        {"right of the design area", [] {}, {700, 100}, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // The later points lie inside the design area. A touch whose start was dropped must not
        // begin halfway through its moves.
        engine.drag({c.at, {200, 200}, {300, 300}});
        // Undone before the check, so the loop runs again for the cases that follow.
        c.undo();
        EXPECT_TRUE(log.empty());
        log.clear();
    }
    // The start at (100, 100) is inside and gets claimed; from then on the position is passed on
    // as it is, even at (700, -50) in a 640 wide design.
    engine.drag({{100, 100}, {700, -50}});
    EXPECT_EQ(log, (std::vector<std::string>{"layer began 100,100", "layer ended 700,-50"}))
        << "a claimed touch may wander out of the design area";

    log.clear();
    Scene* next = Scene::create();
    listenOn(next, "next", true, false);
    Director::getInstance()->replaceScene(TransitionScene::createFade(0.5f, next));
    // One frame starts the transition. The new scene is already running, so the tap below is
    // dropped because of the transition and not for want of a listener.
    engine.step();
    engine.tap({100, 100});
    EXPECT_TRUE(log.empty()) << "changing scene";
    // Enough frames to outlast the 0.5 s fade; afterwards the same tap on the same listener comes
    // through.
    engine.step(40);
    engine.tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"next began 100,100", "next ended 100,100"}));
}

// The smallest game: input goes through Application::handleInput as the loop sends it.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// Positions are window pixels with y down, as the backend reports them. The id tells several
// pointers apart.
InputEvent pointer(InputEvent::Kind kind, float x, float y, int id = 0) {
    InputEvent event;
    event.kind = kind;
    event.pointer = id;
    event.x = x;
    event.y = y;
    return event;
}

TEST_F(TouchTest, MouseDragBecomesTouchesInWorldCoordinates) {
    TestApp app;
    listen("layer", true, false);
    using Kind = InputEvent::Kind;
    app.handleInput(pointer(Kind::PointerMove, 5, 5)); // hovering: no touch
    // World y is 960 minus window y: 900 becomes 60, and the later points at 800, 700 and 690
    // become 160, 260 and 270.
    app.handleInput(pointer(Kind::PointerDown, 100, 900));
    app.handleInput(pointer(Kind::PointerMove, 150, 800));
    app.handleInput(pointer(Kind::PointerMove, 200, 700));
    app.handleInput(pointer(Kind::PointerUp, 210, 690));
    // The pointer is up again, so this move is hovering and adds nothing to the log.
    app.handleInput(pointer(Kind::PointerMove, 300, 300));
    // The window is 640 x 960 pixels, y down; the world is y up.
    EXPECT_EQ(log, (std::vector<std::string>{"layer began 100,60", "layer moved 150,160",
                                             "layer moved 200,260", "layer ended 210,270"}));
}

// Each pointer id is a touch with a claim of its own. The second down of finger 2 starts nothing,
// or the log would show a began at 30,30. Cancelling finger 1 leaves finger 2 to end normally at
// 960 - 910 = 50.
TEST_F(TouchTest, FingersAreTouchesOfTheirOwn) {
    TestApp app;
    listen("layer", true, false);
    using Kind = InputEvent::Kind;
    app.handleInput(pointer(Kind::PointerDown, 10, 950, 1));
    app.handleInput(pointer(Kind::PointerDown, 20, 940, 2));
    app.handleInput(pointer(Kind::PointerDown, 30, 930, 2)); // a repeated down of a held finger
    app.handleInput(pointer(Kind::PointerCancel, 40, 920, 1));
    app.handleInput(pointer(Kind::PointerUp, 50, 910, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"layer began 10,10", "layer began 20,20", "layer cancelled",
                                             "layer ended 50,50"}));
}

TEST_F(TouchTest, TouchesStartingInTheLetterboxAreDropped) {
    // A square device's design (640 x 640) shown in the 640 x 960 window: bars of 160
    // pixels above and below.
    engine.view()->setFrameSize({960, 960});
    // The height asked for is overridden: a 960 x 960 frame over a width of 640 has scale 1.5, and
    // 960 / 1.5 makes the design 640 high. Fitted to the 640 x 960 window, it leaves (960 - 640) /
    // 2 = 160 pixels at either end.
    engine.view()->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedWidth);
    // The pixel positions below rely on this bar height, so the test stops here if it differs.
    ASSERT_FLOAT_EQ(engine.view()->getViewport().offsetY, 160.0f);
    TestApp app;
    listen("layer", true, false);
    using Kind = InputEvent::Kind;
    app.handleInput(pointer(Kind::PointerDown, 320, 50)); // in the top bar
    // The pointer is now over the design area, but its press was dropped in the bar and a move
    // cannot start a touch.
    app.handleInput(pointer(Kind::PointerMove, 320, 480));
    app.handleInput(pointer(Kind::PointerUp, 320, 480));
    app.handleInput(pointer(Kind::PointerDown, 0, 950)); // in the bottom bar
    app.handleInput(pointer(Kind::PointerUp, 0, 950));
    EXPECT_TRUE(log.empty());
    // The design area covers rows 160 to 800, and world y is measured up from its bottom: 800 -
    // 480 = 320. Row 900 below gives 800 - 900 = -100.
    app.handleInput(pointer(Kind::PointerDown, 320, 480)); // the middle of the design area
    app.handleInput(pointer(Kind::PointerMove, 320, 900)); // once claimed, a touch may wander into a bar
    app.handleInput(pointer(Kind::PointerUp, 320, 900));
    EXPECT_EQ(log, (std::vector<std::string>{"layer began 320,320", "layer moved 320,-100",
                                             "layer ended 320,-100"}));
}

// A layer that records its key callbacks, to show which keys reach it and whether as a press or a
// release.
class BackKeyLayer : public Layer {
public:
    std::vector<KeyCode> released;
    std::vector<KeyCode> pressed;
    void onKeyReleased(KeyCode key, Event*) override { released.push_back(key); }
    void onKeyPressed(KeyCode key, Event*) override { pressed.push_back(key); }
};

TEST_F(TouchTest, BackKeyReachesALayersKeyReleased) {
    TestApp app;
    auto* layer = createAutoreleased<BackKeyLayer>();
    scene->addChild(layer);
    // A layer hears no keys until this is switched on, and it does so through a listener of its
    // own.
    layer->setKeyboardEnabled(true);
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = KeyCode::Back;
    app.handleInput(key);
    key.kind = InputEvent::Kind::KeyUp;
    app.handleInput(key);
    EXPECT_EQ(layer->pressed, (std::vector<KeyCode>{KeyCode::Back}));
    EXPECT_EQ(layer->released, (std::vector<KeyCode>{KeyCode::Back}));

    layer->setKeyboardEnabled(false);
    // Not heard, so the count stays at the one release from before.
    engine.key(KeyCode::Back);
    EXPECT_EQ(layer->released.size(), 1u);
    // Switching on again must bring a working listener back; Enter also shows that other keys than
    // Back arrive.
    layer->setKeyboardEnabled(true);
    engine.key(KeyCode::Enter);
    EXPECT_EQ(layer->released.back(), KeyCode::Enter);
}

TEST_F(TouchTest, KeyboardListenerGoesWithItsLayerAndCanBeEnabledAgain) {
    auto* layer = createAutoreleased<BackKeyLayer>();
    // Held because the scene gives up its reference on removal and the frame below drains the
    // pool, while the test goes on using the layer.
    RefPtr<BackKeyLayer> keep(layer);
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    layer->removeFromParent(); // the clean-up drops the listener
    engine.step();             // and the pool lets go of it
    engine.key(KeyCode::Back);
    EXPECT_TRUE(layer->released.empty());
    // The flag has to follow the dropped listener. If it stayed true, a later call to enable the
    // keyboard could take itself for done.
    EXPECT_FALSE(layer->isKeyboardEnabled());

    // Regression: the layer kept a dangling pointer to the dropped listener, so
    // enabling the keyboard again did nothing.
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    engine.key(KeyCode::Back);
    // Exactly one release: the key sent while the layer was out of the scene is neither heard nor
    // kept for later.
    EXPECT_EQ(layer->released, (std::vector<KeyCode>{KeyCode::Back}));
}

// A platform may report the same focus change more than once. Losing focus twice counts as one
// move to the background, and gaining it twice as one return.
TEST_F(TouchTest, FocusChangesAreBackgroundAndForegroundOnce) {
    TestApp app;
    InputEvent event;
    event.kind = InputEvent::Kind::FocusLost;
    app.handleInput(event);
    app.handleInput(event);
    EXPECT_TRUE(app.isInBackground());
    event.kind = InputEvent::Kind::FocusGained;
    app.handleInput(event);
    app.handleInput(event);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

class CustomEvents : public SceneTest {
protected:
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
};

TEST_F(CustomEvents, ListenersHearOnlyTheirNameWithTheUserData) {
    std::vector<std::string> heard;
    // Passed on as an untyped pointer, so sender and listener must agree on the type, and the
    // value must live until the dispatch returns.
    int payload = 42;
    dispatcher()->addCustomEventListener("coins", [&](EventCustom* e) {
        heard.push_back(e->getEventName() + " " + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher()->addCustomEventListener("items",
                                         [&](EventCustom* e) { heard.push_back(e->getEventName()); });
    dispatcher()->dispatchCustomEvent("coins", &payload);
    // A name without listeners is allowed and does nothing.
    dispatcher()->dispatchCustomEvent("nobody");
    dispatcher()->dispatchCustomEvent("items");
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 42", "items"}));

    // Goes by name and takes away every listener of "coins", while "items" keeps hearing.
    dispatcher()->removeCustomEventListeners("coins");
    dispatcher()->dispatchCustomEvent("coins", &payload);
    dispatcher()->dispatchCustomEvent("items");
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 42", "items", "items"}));
}

TEST_F(CustomEvents, ListenerMayRemoveItselfAndOthersWhileHearing) {
    int first = 0, second = 0;
    // Declared ahead of the callbacks, which capture them by reference: b gets its value after the
    // first callback is made, but before the dispatch that reads it.
    CustomListener* a = nullptr;
    CustomListener* b = nullptr;
    a = dispatcher()->addCustomEventListener("go", [&](EventCustom*) {
        ++first;
        // This removes the listener whose callback is running, so the dispatcher must keep it
        // alive until the callback returns. Removing b in the same call must also cost it its turn
        // in the dispatch under way, hence second stays 0.
        dispatcher()->removeEventListener(a);
        dispatcher()->removeEventListener(b);
    });
    b = dispatcher()->addCustomEventListener("go", [&](EventCustom*) { ++second; });
    dispatcher()->dispatchCustomEvent("go");
    // Nobody is left to hear this one; first would be 2 if the removal during the call had not
    // lasted.
    dispatcher()->dispatchCustomEvent("go");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(CustomEvents, NodeListenerHearsWhileItsNodeRuns) {
    Node* node = addNode();
    int heard = 0;
    CustomListener* listener = CustomListener::create("tick", [&](EventCustom*) { ++heard; });
    // Custom events reach listeners tied to a node too, under the same rule as touches: the node
    // has to be in the running scene.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->dispatchCustomEvent("tick");
    // Taking the node out drops its listener, so the second event goes unheard without an explicit
    // removal.
    node->removeFromParent();
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(heard, 1);
}

} // namespace
