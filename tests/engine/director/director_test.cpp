// The director's frame: stopping and restarting the loop, replacing the scene from
// inside handlers, actions and schedules, transitions, and the design resolution.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/app/application.h"
#include "engine/director/transition.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::ProbeNode;
using core_test::SceneTest;
using Phase = EventDispatcher::TouchPhase;

class DirectorTest : public SceneTest {
protected:
    static Director* director() { return Director::getInstance(); }
};

// A game that does nothing, so that input goes through Application::handleInput.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A press at a window position in pixels, y down: (100, 100) in the 640 x 960 window is (100, 860)
// in the world.
InputEvent pointerDown(float x, float y) {
    InputEvent down;
    down.kind = InputEvent::Kind::PointerDown;
    down.x = x;
    down.y = y;
    return down;
}

// Counts updates and draws separately, so a test can tell a loop that stopped updating from one
// that also stopped drawing.
class Counter : public Node {
public:
    int updates = 0;
    int draws = 0;
    void update(float) override { ++updates; }
    void draw(Renderer&, const AffineTransform&, std::uint8_t) override { ++draws; }
};

TEST_F(DirectorTest, StoppedLoopFreezesEverythingAndRestartsWhereItStopped) {
    auto* node = createAutoreleased<Counter>();
    scene->addChild(node);
    node->scheduleUpdate();
    int timer = 0, calls = 0;
    node->schedule([&](float) { ++timer; }, "timer", 0.1f);
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(Sequence::create({Delay::create(0.5f), Call::create([&] { ++calls; })}));
    // 0.3 s of running time: the move has covered 30 of its 100 units, the timer has fired three
    // times and the 0.5 s delay is still pending.
    engine.step(3, 0.1f);
    const unsigned long long frames = director()->getFrameCount();
    const int draws = node->draws;

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    // Five seconds' worth of steps, far more than the move and the delay need. If stopped time
    // were counted or saved up, the position or the call count would show it.
    engine.step(50, 0.1f);
    EXPECT_EQ(director()->getFrameCount(), frames);
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(timer, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->draws, draws) << "nothing is drawn";
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);

    director()->startAnimation();
    // Two more frames bring the running time to 0.5 s. That is just the end of the delay, so the
    // call happens now, and the move stands at 50.
    engine.step(2, 0.1f);
    EXPECT_EQ(node->updates, 5);
    EXPECT_EQ(timer, 5);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
}

TEST_F(DirectorTest, InputIsIgnoredWhileTheLoopIsStopped) {
    TestApp app;
    int touches = 0;
    TouchListener* listener = TouchListener::create();
    // Counts the touch and claims it in one expression, as the count is above zero after the
    // increment.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    director()->stopAnimation();
    app.handleInput(pointerDown(100, 100));
    EXPECT_EQ(touches, 0);
    director()->startAnimation();
    // The same pointer goes down a second time with no up in between. A repeated down of a held
    // pointer starts no touch, so this count of 1 also shows that the press dropped above did not
    // leave the pointer marked as held.
    app.handleInput(pointerDown(100, 100));
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, SceneReplacedInsideATouchHandler) {
    bool oldFreed = false;
    auto* old = ProbeNode::create(&oldFreed);
    scene->addChild(old);
    int oldCalls = 0;
    // Runs its call once per frame, which makes oldCalls a count of the frames in which the old
    // scene's actions were updated.
    old->runAction(RepeatForever::create(Call::create([&] { ++oldCalls; })));
    std::vector<std::string> heard;
    TouchListener* listener = TouchListener::create();
    RefPtr<Scene> next = Scene::create(); // held: each frame drains the autorelease pool
    // The handler runs on a node of the scene it replaces. Changing scene on the spot would free
    // that node and this listener under the running call, so replaceScene just notes the request
    // and the running scene stays the same until the next frame.
    listener->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("began");
        director()->replaceScene(next.get());
        EXPECT_EQ(director()->getRunningScene(), scene) << "the change waits for the frame";
        return true;
    };
    listener->onTouchMoved = [&](Touch*, Event*) { heard.push_back("moved"); };
    listener->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, old);
    engine.step();
    EXPECT_EQ(oldCalls, 1);

    engine.touch(Phase::Began, {10, 10});
    // Sent before the frame that changes the scene, so the listener that claimed the touch still
    // hears it.
    engine.touch(Phase::Moved, {20, 20});
    engine.step();
    EXPECT_EQ(director()->getRunningScene(), next.get());
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(oldFreed) << "the old scene and its nodes are gone";
    EXPECT_EQ(oldCalls, 1) << "the old scene's actions stopped before the frame's updates";
    // The claiming listener went with its node, so the rest of this touch reaches nobody: neither
    // the new scene nor the old handler adds to heard.
    engine.touch(Phase::Moved, {30, 30});
    engine.touch(Phase::Ended, {40, 40});
    engine.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved"}));
}

// A replacement asked for between frames lands before the next frame's updates. One asked for
// during the updates, as here, waits until they are through but still lands within the same step,
// so the other actions of that frame get their turn.
TEST_F(DirectorTest, SceneReplacedFromAnActionOrATimerChangesAtTheEndOfThatFrame) {
    RefPtr<Scene> fromAction = Scene::create();
    RefPtr<Scene> fromTimer = Scene::create();
    int laterActions = 0;
    Node* node = addNode();
    node->runAction(Call::create([&] { director()->replaceScene(fromAction.get()); }));
    node->runAction(Call::create([&] { ++laterActions; })); // still runs in that frame
    node->schedule([&](float) { director()->replaceScene(fromTimer.get()); }, "go", 0.0f, 0, 1.0f);
    engine.step();
    EXPECT_EQ(director()->getRunningScene(), fromAction.get());
    EXPECT_EQ(laterActions, 1);
    // fromTimer is held and ready, so it would become the running scene if the old node's timer
    // outlived its scene.
    engine.step(100);
    EXPECT_EQ(director()->getRunningScene(), fromAction.get()) << "the old scene's timer went with it";
    // Now the timer belongs to the running scene itself; it fires in the next frame, and the
    // change is complete when that step returns.
    fromAction->scheduleOnce([&](float) { director()->replaceScene(fromTimer.get()); }, 0.0f, "go");
    engine.step();
    EXPECT_EQ(director()->getRunningScene(), fromTimer.get());
}

// Neither scene is held by the test. The director has to keep the last one alive through the frame
// and let go of the one it displaced, which takes the probe node with it.
TEST_F(DirectorTest, LastReplacementBeforeAFrameWins) {
    bool skippedFreed = false;
    Scene* skipped = Scene::create();
    skipped->addChild(ProbeNode::create(&skippedFreed));
    Scene* last = Scene::create();
    director()->replaceScene(skipped);
    director()->replaceScene(last);
    engine.step();
    EXPECT_EQ(director()->getRunningScene(), last);
    EXPECT_TRUE(skippedFreed) << "never entered, and let go";
}

TEST_F(DirectorTest, FadeRunsTheNewSceneFromTheStartAndHoldsInputBack) {
    TestApp app;
    Scene* next = Scene::create();
    int ticks = 0, touches = 0;
    // Scheduled before the scene runs, so ticks counts the frames since it entered.
    next->schedule([&](float) { ++ticks; }, "tick");
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, next);

    director()->replaceScene(TransitionScene::createFade(0.5f, next));
    // The first frame enters the transition and already counts 0.1 s of it. The new scene is
    // running from here on, underneath the fade, while input is still dropped.
    engine.step(1, 0.1f);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    app.handleInput(pointerDown(100, 100));
    EXPECT_EQ(touches, 0);

    // Four more frames make 0.5 s, the whole length, so this step also hands over. Five ticks for
    // five frames means that the new scene neither missed an update nor got one twice at the
    // handover.
    engine.step(4, 0.1f);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(ticks, 5);
    app.handleInput(pointerDown(100, 100));
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, TransitionHandsOverInTheFrameThatReachesItsLength) {
    // Regression: the elapsed time was summed in float, so a 1 s fade at 60 Hz took 61 frames.
    struct Case {
        float duration;
        float dt;
        int frames;
    };
    // 1.0f / 60.0f is slightly above 1/60, so 60 of them add up to just over 1 s unless the sum
    // itself is rounded in float. 1/64 and 0.5 are exact in binary, and two frames of 0.7f make
    // exactly 1.4f, so those rows must come out right without any slack.
    for (const Case c : {Case{1.0f, 1.0f / 60.0f, 60}, Case{2.0f, 1.0f / 60.0f, 120},
                         Case{0.5f, 1.0f / 64.0f, 32}, Case{1.4f, 0.7f, 2}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s in frames of " << c.dt << " s");
        RefPtr<Scene> next = Scene::create();
        director()->replaceScene(TransitionScene::createFade(c.duration, next.get()));
        // Stops one frame short, to catch a handover that comes too early as well as one that
        // comes too late.
        engine.step(c.frames - 1, c.dt);
        EXPECT_TRUE(director()->isInTransition());
        engine.step(1, c.dt);
        EXPECT_EQ(director()->getRunningScene(), next.get());
    }
}

TEST_F(DirectorTest, SlideInFromTopBringsTheSceneDown) {
    Scene* next = Scene::create();
    director()->replaceScene(TransitionScene::createSlideInFromTop(1.0f, next));
    // A frame of no length enters the transition without advancing it, which shows the starting
    // place: one full height up.
    engine.step(1, 0.0f);
    const float height = director()->getWinSize().height;
    EXPECT_FLOAT_EQ(next->getPositionY(), height);
    // A quarter of the second brings it down a quarter of the way: from 960 to 720 in this 960
    // high design.
    engine.step(1, 0.25f);
    EXPECT_FLOAT_EQ(next->getPositionY(), height * 0.75f);
    engine.step(3, 0.25f);
    EXPECT_EQ(director()->getRunningScene(), next);
    // The end position must be exact, since no later frame of the transition would correct a
    // remainder.
    EXPECT_EQ(next->getPosition(), Vec2(0, 0));
}

TEST_F(DirectorTest, ReplacementDuringATransitionFinishesItAtOnce) {
    bool firstFreed = false;
    Scene* first = Scene::create();
    first->addChild(ProbeNode::create(&firstFreed));
    RefPtr<Scene> second = Scene::create(); // held: each frame drains the autorelease pool
    director()->replaceScene(TransitionScene::createFade(1.0f, first));
    engine.step(1, 0.1f);
    // 0.1 s into a 1 s fade. The unfinished transition has to end now instead of running its
    // remaining 0.9 s before the second scene gets in.
    director()->replaceScene(second.get());
    engine.step(1, 0.1f);
    EXPECT_EQ(director()->getRunningScene(), second.get());
    EXPECT_FALSE(director()->isInTransition());
    // The first scene may last until the next drain of the autorelease pool, so its end is checked
    // one frame later.
    engine.step();
    EXPECT_TRUE(firstFreed);
}

TEST_F(DirectorTest, EndAsksTheLoopToFinish) {
    EXPECT_FALSE(director()->isEnding());
    // No step follows: the flag must be up as soon as end returns.
    director()->end();
    EXPECT_TRUE(director()->isEnding());
}

// A window size in pixels and the design size asked for, with the design the director should then
// report. The visible area and its origin are in design units.
struct PolicyCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size expectedDesign;
    Size expectedVisible;
    Vec2 expectedOrigin;
};

// Fixed width takes its scale from the width and rounds the height up: 1080 / 640 = 1.6875, and
// 2340 / 1.6875 = 1386.7 gives 1387. No border takes the larger of the two scales and crops the
// middle: 640 x 1280 for 640 x 960 scales by 1.333, so 480 of 640 units stay visible and the
// origin is (640 - 480) / 2 = 80.
TEST(DesignResolution, PoliciesGiveTheDesignAndVisibleArea) {
    const PolicyCase cases[] = {
        {"fixed width, phone",
         {720, 1280},
         {640, 1136},
         ResolutionPolicy::FixedWidth,
         {640, 1138},
         {640, 1138},
         {0, 0}},
        {"fixed width, tablet",
         {1536, 2048},
         {1536, 2048},
         ResolutionPolicy::FixedWidth,
         {1536, 2048},
         {1536, 2048},
         {0, 0}},
        {"fixed width, wide phone",
         {1080, 2340},
         {640, 1136},
         ResolutionPolicy::FixedWidth,
         {640, 1387},
         {640, 1387},
         {0, 0}},
        {"no border, taller frame",
         {640, 1280},
         {640, 960},
         ResolutionPolicy::NoBorder,
         {640, 960},
         {480, 960},
         {80, 0}},
        {"no border, wider frame",
         {1280, 960},
         {640, 960},
         ResolutionPolicy::NoBorder,
         {640, 960},
         {640, 480},
         {0, 240}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case sets up the director's view anew, which is why this test does
        // without the scene fixture and its engine.
        testing_support::HeadlessEngine engine(c.frame, c.design, c.policy);
        const Director* director = Director::getInstance();
        EXPECT_EQ(director->getWinSize(), c.expectedDesign);
        EXPECT_NEAR(director->getVisibleSize().width, c.expectedVisible.width, 1e-3f);
        EXPECT_NEAR(director->getVisibleSize().height, c.expectedVisible.height, 1e-3f);
        EXPECT_NEAR(director->getVisibleOrigin().x, c.expectedOrigin.x, 1e-3f);
        EXPECT_NEAR(director->getVisibleOrigin().y, c.expectedOrigin.y, 1e-3f);
    }
}

} // namespace
