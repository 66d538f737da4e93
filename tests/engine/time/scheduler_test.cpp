// Keyed schedules on nodes: interval, repeat count, delay, one-shot, unscheduling
// and replacing by key, per-frame updates, and pausing while the node is not running.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/scheduler.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::ProbeNode;
using core_test::SceneTest;

// Steps the engine a chosen number of frames with a given delta, then compares which calls ran, in
// which frames and in what order. The lambdas record into locals captured by reference, so those
// locals must outlive the last step that can still fire the timer. A timer belongs to a node and a
// key, and its time runs on while that node is in the running scene. Expected frame numbers are
// the delay plus whole intervals, divided by the delta.
class SchedulerTest : public SceneTest {
protected:
    // Steps `count` frames of dt; returns the frame numbers (from 1) in which `key`'s
    // callback ran, once per call.
    std::vector<int> firings(Node* node, const std::string& key, float interval, unsigned repeat, float delay,
                             int count, float dt) {
        // The scheduled lambda keeps references to this local and to `frame`, so after the return
        // the caller must drop the timer before it steps again.
        std::vector<int> fired;
        // Zero while scheduling: a callback run from inside schedule() would be recorded as frame
        // 0, which matches no expected list.
        int frame = 0;
        node->schedule([&](float) { fired.push_back(frame); }, key, interval, repeat, delay);
        for (frame = 1; frame <= count; ++frame)
            engine.step(1, dt);
        return fired;
    }
};

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames; // at dt 0.1 s over 2 s
    };
    // The repeat count is the number of calls after the first, so 2 gives frames 5, 10 and 15. A
    // delay is added before the first interval: 1.0 + 0.5 = 1.5 s is frame 15, then 20. With
    // interval 0 the first call comes as the delay ends, 1.5 s being frame 15 again.
    const Case cases[] = {
        {"every frame", 0.0f, Node::kRepeatForever, 0.0f, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                           11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"every 0.5 s", 0.5f, Node::kRepeatForever, 0.0f, {5, 10, 15, 20}},
        {"every 0.5 s, 2 repeats: 3 calls", 0.5f, 2, 0.0f, {5, 10, 15}},
        {"every 0.3 s, no repeat: 1 call", 0.3f, 0, 0.0f, {3}},
        {"after a delay of 1 s, every 0.5 s", 0.5f, Node::kRepeatForever, 1.0f, {15, 20}},
        {"every frame after 1.5 s", 0.0f, Node::kRepeatForever, 1.5f, {15, 16, 17, 18, 19, 20}},
        {"every frame, 3 calls", 0.0f, 2, 0.0f, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        EXPECT_EQ(firings(node, "tick", c.interval, c.repeat, c.delay, 20, 0.1f), c.frames);
        // Removal drops the timer, which may repeat forever and still refers to the finished
        // locals of firings().
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, OnceFiresAfterItsDelayAndIsGone) {
    Node* node = addNode();
    std::vector<int> fired;
    int frame = 0;
    // 2.5 s at 1/60 s a frame is 150 frames; the loop runs 50 more, so a second call would add
    // another entry.
    node->scheduleOnce([&](float) { fired.push_back(frame); }, 2.5f, "next");
    for (frame = 1; frame <= 200; ++frame)
        engine.step(1, 1.0f / 60.0f);
    EXPECT_EQ(fired, (std::vector<int>{150}));
    EXPECT_FALSE(node->isScheduled("next"));

    // With no delay: the next frame (the back key's one-shot scene change).
    node->scheduleOnce([&](float) { fired.push_back(frame); }, 0.0f, "next");
    EXPECT_TRUE(node->isScheduled("next"));
    // The loop left `frame` at 201, so this makes it 202, a number that no earlier call can have
    // recorded.
    ++frame;
    engine.step();
    EXPECT_EQ(fired.back(), frame);
}

TEST_F(SchedulerTest, LongFrameFiresAShortTimerOncePerIntervalItCovers) {
    Node* node = addNode();
    std::vector<float> passed;
    node->schedule([&](float dt) { passed.push_back(dt); }, "coins", 0.03f);
    engine.step(1, 0.1f);
    // 0.1 s holds three whole intervals of 0.03 s. Each call is passed the interval it stands for,
    // not the 0.1 s of the frame.
    EXPECT_EQ(passed, (std::vector<float>{0.03f, 0.03f, 0.03f}));
    engine.step(1, 0.02f); // 0.01 left over + 0.02
    // The new 0.02 s alone is too short for a call, so the fourth one proves that the remainder is
    // carried over.
    EXPECT_EQ(passed.size(), 4u);
}

TEST_F(SchedulerTest, UnscheduleByKeyStopsOnlyThatKey) {
    Node* node = addNode();
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, "a");
    node->schedule([&](float) { ++b; }, "b");
    engine.step(2);
    node->unschedule("a");
    EXPECT_FALSE(node->isScheduled("a"));
    EXPECT_TRUE(node->isScheduled("b"));
    engine.step(3);
    // `a` ran in the first two frames only, while `b` ran in all 2 + 3 = 5.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
}

TEST_F(SchedulerTest, SameKeyOnAnotherNodeIsAnotherTimer) {
    Node* first = addNode();
    Node* second = addNode();
    int a = 0, b = 0;
    first->schedule([&](float) { ++a; }, "next");
    second->schedule([&](float) { ++b; }, "next");
    // Both timers share the key "next"; removing it here must leave the second node's timer in
    // place.
    first->unschedule("next");
    engine.step(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTimerAndRestartsIt) {
    Node* node = addNode();
    std::vector<std::string> calls;
    node->schedule([&](float) { calls.push_back("old"); }, "k", 0.5f);
    // This takes the old timer to 0.4 s of its 0.5 s. If the replacement inherited that time, it
    // would fire one frame after being scheduled.
    engine.step(4, 0.1f);
    node->schedule([&](float) { calls.push_back("new"); }, "k", 0.5f);
    engine.step(4, 0.1f);
    EXPECT_TRUE(calls.empty()) << "the replacement starts its interval afresh";
    engine.step(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleOrReplaceItself) {
    Node* node = addNode();
    int ticks = 0, replaced = 0;
    node->schedule(
        [&](float) {
            if (++ticks == 3) node->unschedule("count");
        },
        "count", 0.1f);
    // The outer callback runs in frame 1 and puts the inner one under its own key. The inner one
    // then starts a fresh interval and runs in frames 2 to 10, which makes 9 calls.
    node->schedule([&](float) { node->schedule([&](float) { ++replaced; }, "swap", 0.1f); }, "swap", 0.1f);
    engine.step(10, 0.1f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(replaced, 9);
}

TEST_F(SchedulerTest, CallbackMayRemoveAndFreeItsNode) {
    bool freed = false;
    ProbeNode* node = ProbeNode::create(&freed);
    scene->addChild(node);
    int calls = 0;
    node->schedule(
        [&, node](float) {
            ++calls;
            // This takes the node out of the scene while its own timer is still being run. The
            // scheduler has to get through the rest of the frame, and two more, without calling it
            // again.
            node->removeFromParent();
        },
        "bye");
    // The node is registered for per-frame updates too, so its removal has to clear both kinds of
    // schedule.
    node->scheduleUpdate();
    engine.step(3);
    EXPECT_TRUE(freed);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, PausedWhileTheNodeIsNotRunning) {
    Node* node = Node::create();
    // Keeps the node alive while it has no parent, before it is added and again between removal
    // and return.
    RefPtr<Node> keep(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick", 0.5f);
    engine.step(10, 0.1f);
    EXPECT_EQ(calls, 0) << "not in the scene yet";
    scene->addChild(node);
    // Five frames give one call: the second spent outside the scene was not saved up, or more
    // would follow.
    engine.step(5, 0.1f);
    EXPECT_EQ(calls, 1);
    // Passing false keeps the timer and merely pauses it; a removal with clean-up would drop it.
    node->removeFromParentAndCleanup(false);
    engine.step(20, 0.1f);
    EXPECT_EQ(calls, 1) << "out of the scene, time stands still for it";
    EXPECT_TRUE(node->isScheduled("tick"));
    scene->addChild(node);
    // The last call came just as the node left, so a full 0.5 s in the scene is due: four frames
    // are too few, the fifth fires.
    engine.step(4, 0.1f);
    EXPECT_EQ(calls, 1);
    engine.step(1, 0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, RemovalWithCleanupDropsTheSchedules) {
    Node* node = addNode();
    RefPtr<Node> keep(node);
    node->schedule([](float) {}, "tick");
    // Without an argument the removal cleans up, and `keep` lets the node still be asked about its
    // key afterwards.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(SchedulerTest, StoppingActionsLeavesSchedulesAlone) {
    // The freeze: a walk started again within the first second does not cancel it.
    Node* node = addNode();
    bool frozen = false;
    node->schedule([&](float) { frozen = true; }, "nextIce", 1.0f);
    // Half of the 1 s has passed when the actions are stopped, and the other 30 frames complete
    // it. A timer lost or restarted at that point would leave `frozen` false.
    engine.step(30, 1.0f / 60.0f);
    node->stopAllActions();
    engine.step(30, 1.0f / 60.0f);
    EXPECT_TRUE(frozen);
}

// Records the deltas that reach the update() override, which scheduleUpdate() turns on.
class Ticker : public Node {
public:
    std::vector<float> deltas;
    void update(float dt) override { deltas.push_back(dt); }
};

TEST_F(SchedulerTest, ScheduleUpdateCallsUpdateEveryFrameWithItsDelta) {
    Ticker* node = createAutoreleased<Ticker>();
    scene->addChild(node);
    node->scheduleUpdate();
    engine.step(1, 0.25f);
    engine.step(1, 0.5f);
    node->unscheduleUpdate();
    // One frame after unscheduling: a call here would add a third delta and break the exact
    // comparison.
    engine.step(1);
    EXPECT_EQ(node->deltas, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersInTheirOrder) {
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> order;
    // Timers are registered before updates, and `b` before `a` although `a` was added first. The
    // expected order therefore shows that updates go first and that each group follows
    // registration, not the order of the children.
    b->schedule([&](float) { order.push_back("b timer"); }, "t");
    a->schedule([&](float) { order.push_back("a timer"); }, "t");
    Director::getInstance()->getScheduler()->scheduleUpdate(
        b, [&](float) { order.push_back("b update"); }, false);
    Director::getInstance()->getScheduler()->scheduleUpdate(
        a, [&](float) { order.push_back("a update"); }, false);
    engine.step();
    EXPECT_EQ(order, (std::vector<std::string>{"b update", "a update", "b timer", "a timer"}));
}

} // namespace
