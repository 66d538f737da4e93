// Timing of action trees to the frame: leftover time passes from one action to the
// next, so sequences and repeats land on the frames their summed durations say.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/actions.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::SceneTest;

class ActionTiming : public SceneTest {};

struct DelayCase {
    const char* name;
    float dt;
    float delay;
    int frame; // the frame in which the call must happen
};

TEST_F(ActionTiming, DelayThenCallFiresInTheFrameThatReachesTheDelay) {
    // A frame's expected number is the delay divided by dt: 1.5 s at 64 Hz is 96 frames, and 1/64
    // is exact in binary, while 1/60 is not, so the 60 Hz rows also check that rounding in the
    // summed deltas does not push the call one frame late. With dt 0.7 and delay 0.5 the first
    // frame already covers the whole delay.
    const DelayCase cases[] = {
        {"60 Hz, 1.5 s", 1.0f / 60.0f, 1.5f, 90},
        {"64 Hz, 1.5 s", 1.0f / 64.0f, 1.5f, 96},
        {"30 Hz, 1 s", 1.0f / 30.0f, 1.0f, 30},
        {"60 Hz, 0.5 s", 1.0f / 60.0f, 0.5f, 30},
        {"frames longer than the delay", 0.7f, 0.5f, 1},
        {"sum of float deltas a hair short of the delay", 0.7f, 1.4f, 2},
        {"zero delay", 1.0f / 60.0f, 0.0f, 1},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        std::vector<int> fired;
        int frames = 0;
        // The lambda captures frames by reference, so it records the number of the frame being
        // stepped when it runs, not the 0 that frames holds here.
        node->runAction(
            Sequence::create({Delay::create(c.delay), Call::create([&] { fired.push_back(frames); })}));
        // Counting starts at 1 so that the first step is frame 1, which is where a zero delay must
        // fire. The five frames past the expected one let a late or a second call show up in
        // fired.
        for (frames = 1; frames <= c.frame + 5; ++frames)
            engine.step(1, c.dt);
        // A fatal check, because the next line reads fired[0] and must not run on an empty vector.
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0], c.frame);
        // The action's lambda refers to this iteration's fired and frames, so the node leaves the
        // scene before those go out of scope and the next case steps the engine.
        node->removeFromParent();
    }
}

TEST_F(ActionTiming, LeftoverTimeOfOneActionGoesToTheNext) {
    Node* node = addNode();
    // Without the hand-over the second move would start a frame late: the first ends at 0.25 s,
    // inside the third frame, and y would still be 0 after it. With it, y is 100 x 0.05 / 0.25 =
    // 20.
    node->runAction(Sequence::create({MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100})}));
    engine.step(3, 0.1f); // 0.3 s: the second move has had 0.05 s of its 0.25
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3f);
    // Two more frames bring the total to 0.5 s, the sum of both moves, so the sequence must end on
    // its exact target and leave the node.
    engine.step(2, 0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, OneLongFrameRunsEveryStepItCovers) {
    Node* node = addNode();
    std::vector<int> calls;
    node->runAction(
        Sequence::create({Delay::create(0.2f), Call::create([&] { calls.push_back(1); }), Delay::create(0.3f),
                          Call::create([&] { calls.push_back(2); }), MoveBy::create(1.0f, {100, 0})}));
    // The frame's 1 s pays for 0.2 s and 0.3 s of delay with both calls in between, and the 0.5 s
    // left is half of the move, hence x = 50.
    engine.step(1, 1.0f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
}

TEST_F(ActionTiming, RepeatRunsItsCountWithLeftoverPassedOn) {
    Node* node = addNode();
    std::vector<int> fired;
    int frames = 0;
    node->runAction(Repeat::create(
        Sequence::create({Delay::create(0.5f), Call::create([&] { fired.push_back(frames); })}), 3));
    // 120 frames are 2 s, half a second more than the three rounds need, so a fourth round would
    // show as an entry at frame 120.
    for (frames = 1; frames <= 120; ++frames)
        engine.step(1, 1.0f / 60.0f);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatOfAnInstantActionRunsAllInOneFrame) {
    Node* node = addNode();
    int calls = 0;
    // Four rounds of zero length add up to a duration of 0, so no round has to wait for time and
    // one step must run them all.
    Repeat* repeat = Repeat::create(Call::create([&] { ++calls; }), 4);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.0f);
    node->runAction(repeat);
    engine.step();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatZeroTimesDoesNothing) {
    Node* node = addNode();
    int calls = 0;
    // A count of 0 must also finish: the action has to leave the node without having called its
    // inner action once.
    node->runAction(Repeat::create(Call::create([&] { ++calls; }), 0));
    engine.step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverOfAZeroLengthActionRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    // A zero-length round uses up none of the frame's time, so looping until the time is spent
    // would not end. One round per frame is the rule that stops it.
    node->runAction(RepeatForever::create(Call::create([&] { ++calls; })));
    engine.step(5);
    EXPECT_EQ(calls, 5);
    // This runs beside the first RepeatForever, which is still on the node. A sequence made of
    // zero-length parts counts as zero length too, so even a 10 s frame gives one round of both:
    // calls goes from 5 to 6.
    node->runAction(RepeatForever::create(Sequence::create({Delay::create(0.0f), Place::create({1, 2})})));
    engine.step(1, 10.0f);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));
}

TEST_F(ActionTiming, RepeatForeverLoopsAsOftenAsTheFrameCovers) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({Delay::create(0.25f), Call::create([&] { ++calls; })})));
    // The frame ends exactly on the fourth loop's end, and that call belongs to this frame. The
    // next frame reaches 1.3 s, which is five loops with 0.05 s carried over, and that remainder
    // is what makes the sixth land at 1.5 s.
    engine.step(1, 1.0f);
    EXPECT_EQ(calls, 4);
    engine.step(1, 0.3f);
    EXPECT_EQ(calls, 5);
    engine.step(1, 0.2f); // 1.5 s in all
    EXPECT_EQ(calls, 6);
}

TEST_F(ActionTiming, RepeatForeverStaysExactOverManyLoops) {
    // Loops of 0.15 s: after 600 frames (10 s) at 60 Hz the walk has done 66 loops and
    // is 0.1 s into the next (30 out, a third of the way back), with no drift.
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.075f, {30, 0}), MoveBy::create(0.075f, {-30, 0})})));
    engine.step(600, 1.0f / 60.0f);
    // The walk covers 400 units a second, so a tolerance of 0.05 allows about 0.1 ms of timing
    // error in 10 s. Losing the leftover of even one loop would normally exceed it.
    EXPECT_NEAR(node->getPositionX(), 20.0f, 0.05f);
}

TEST_F(ActionTiming, ActionAddedDuringAFrameStartsWithTheNext) {
    Node* node = addNode();
    std::vector<int> fired;
    int frames = 0;
    // The outer call adds an action to its own node while that node's actions are being stepped.
    // The new one must wait for frame 2, and the third frame shows that neither runs again.
    node->runAction(Call::create([&] {
        fired.push_back(frames);
        node->runAction(Call::create([&] { fired.push_back(frames); }));
    }));
    for (frames = 1; frames <= 3; ++frames)
        engine.step();
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

} // namespace
