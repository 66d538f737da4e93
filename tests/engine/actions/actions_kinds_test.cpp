// What each action kind does to its target over time, and its clone and reverse.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/actions.h"
#include "engine/scene/progress_indicator.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::SceneTest;

// Each test puts a node in the fixture's scene, runs an action on it, steps the headless engine by
// a chosen number of frames and seconds, and compares the node's state with values worked out by
// hand. The ActionKinds tests look part-way and at the end, which tells a steady change from a
// jump to the final value. The CloneReverse tests mostly go through run(), which gives each action
// a fresh node with the same start, so that outcomes can be compared. Actions come from create()
// autoreleased, so one that is needed after a frame has to be held in a RefPtr.
class ActionKinds : public SceneTest {};

TEST_F(ActionKinds, MoveByGoesTheDistanceFromWhereTheTargetIs) {
    Node* node = addNode({10, 20});
    node->runAction(MoveBy::create(1.0f, {100, -40}));
    engine.step(1, 0.5f);
    // Half the offset from the start: 10 + 100/2 = 60 and 20 - 40/2 = 0.
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(110, -20));
}

// A move has to add its change since the last frame to the current position. Were it to write
// start plus offset, the second move would overwrite the first, and the outside 1000 would be
// lost. Here x goes 50, 1050, then 1100.
TEST_F(ActionKinds, MovesRunningTogetherAddUpAndKeepOutsideChanges) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 50}));
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 25));
    node->setPositionX(node->getPositionX() + 1000); // e.g. a shake of the parent's own code
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(1100, 50));
}

// The midpoint is compared with a tolerance, but the end exactly: rounding gathered over uneven
// steps must not show in the final position.
TEST_F(ActionKinds, MoveToEndsExactlyOnTheDestination) {
    Node* node = addNode({0.1f, 0.7f});
    node->runAction(MoveTo::create(1.0f, {333.3f, -77.7f}));
    engine.step(1, 0.5f);
    EXPECT_NEAR(node->getPositionX(), (0.1f + 333.3f) / 2, 1e-3f);
    // These frames bring the time to 0.5 + 2/3, about 1.17 s, so the last one overshoots the
    // one-second move and must stop at the destination.
    engine.step(2, 1.0f / 3.0f);
    EXPECT_EQ(node->getPosition(), Vec2(333.3f, -77.7f));
}

TEST_F(ActionKinds, PlaceAndShowHideActInTheirFirstFrame) {
    Node* node = addNode();
    // Neither step takes time, so the sequence has to get through both in a single frame.
    node->runAction(Sequence::create({Place::create({5, 6}), Hide::create()}));
    engine.step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    engine.step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionKinds, RotateByTurnsClockwiseDegreesInThePlane) {
    Node* node = addNode();
    node->setRotation(10);
    node->runAction(RotateBy::create(1.0f, 90.0f));
    engine.step(1, 0.5f);
    // The turn is relative: 10 + 90/2 = 55, then 10 + 90 = 100.
    EXPECT_FLOAT_EQ(node->getRotation(), 55.0f);
    engine.step(1, 0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 100.0f);
    EXPECT_EQ(node->getRotation3D().x, 0.0f);
    EXPECT_EQ(node->getRotation3D().y, 0.0f);
}

TEST_F(ActionKinds, ThreeAxisRotateByTurnsAboutTheScreenAxes) {
    // The storm spin: two full turns about the vertical axis in 5 s.
    Node* node = addNode();
    node->setContentSize({100, 50});
    node->runAction(RotateBy::create(5.0f, Vec3{0, 720, 0}));
    // 0.625 s is an eighth of 5 s, and an eighth of 720 degrees is 90.
    engine.step(1, 0.625f);
    EXPECT_EQ(node->getRotation3D(), (Vec3{0, 90, 0}));
    EXPECT_NEAR(node->getBoundingBox().size.width, 0.0f, 1e-3f); // edge-on
    EXPECT_FLOAT_EQ(node->getBoundingBox().size.height, 50.0f);
    engine.step(1, 4.375f);
    // The angle is kept as 720 and not wrapped to 0, so later relative turns go on from the full
    // value.
    EXPECT_EQ(node->getRotation3D(), (Vec3{0, 720, 0}));
}

TEST_F(ActionKinds, PlaneAndAxisTurnsOnOneNodeAddUp) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 360.0f)));
    node->runAction(RotateBy::create(1.0f, Vec3{0, 90, 0}));
    engine.step(1, 0.25f);
    // The plane turn is read back as z. After 0.25 s it has made half of its 0.5 s round, 180
    // degrees, while the axis turn has made a quarter of 90, which is 22.5.
    EXPECT_EQ(node->getRotation3D(), (Vec3{0, 22.5f, 180}));
}

TEST_F(ActionKinds, FadesMoveOpacityFromWhereItIs) {
    Node* node = addNode();
    node->setOpacity(55);
    node->runAction(FadeTo::create(1.0f, 155));
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getOpacity(), 105);
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getOpacity(), 155);

    // Each fade must read its starting opacity when its own turn comes. Had the fade-in taken 155
    // when the sequence began, its midpoint would be 205 and not 128.
    node->runAction(Sequence::create({FadeOut::create(0.5f), FadeIn::create(1.0f)}));
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getOpacity(), 128); // 127.5 rounds up
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionKinds, ProgressToGoesFromTheCurrentPercentage) {
    ProgressIndicator* ring = ProgressIndicator::create(Sprite::create());
    ASSERT_NE(ring, nullptr);
    scene->addChild(ring);
    ring->setPercentage(20);
    ring->runAction(ProgressTo::create(2.0f, 100));
    engine.step(1, 1.0f);
    // 20 + (100 - 20)/2 = 60: the ring fills from where it stood, not from zero.
    EXPECT_FLOAT_EQ(ring->getPercentage(), 60.0f);
    engine.step(1, 1.0f);
    EXPECT_FLOAT_EQ(ring->getPercentage(), 100.0f);
}

TEST_F(ActionKinds, CooldownRingResetsRemovesItselfAndStillCallsInThatFrame) {
    ProgressIndicator* ring = ProgressIndicator::create(Sprite::create());
    scene->addChild(ring);
    // Removal drops the scene's reference, and the ring is still read afterwards, so the test
    // needs one of its own.
    RefPtr<ProgressIndicator> keep(ring);
    bool called = false;
    float percentageSeenByCall = -1;
    // The zero-length ProgressTo sets the ring back to 0 before it leaves. All the steps after the
    // first are instant and finish in the frame that completes the two seconds.
    ring->runAction(Sequence::create({ProgressTo::create(2.0f, 100), ProgressTo::create(0.0f, 0),
                                      RemoveSelf::create(true), Call::create([&] {
                                          called = true;
                                          percentageSeenByCall = ring->getPercentage();
                                      })}));
    // 119 frames of 1/60 s stop one short of 2 s, so nothing after the first step may have
    // happened yet. Frame 120 does the rest.
    engine.step(119, 1.0f / 60.0f);
    EXPECT_EQ(ring->getParent(), scene);
    EXPECT_FALSE(called);
    engine.step(1, 1.0f / 60.0f);
    EXPECT_TRUE(called);
    EXPECT_EQ(percentageSeenByCall, 0.0f);
    EXPECT_EQ(ring->getParent(), nullptr);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionKinds, CallHandsTheTargetToCallbacksThatWantIt) {
    Node* node = addNode();
    Node* seen = nullptr;
    // Call takes callbacks with or without a parameter; this form receives the node that runs the
    // action.
    node->runAction(Call::create([&](Node* target) { seen = target; }));
    engine.step();
    EXPECT_EQ(seen, node);
}

// Runs `action` on a fresh node for `seconds` and returns where it left the node.
struct Outcome {
    Vec2 position;
    float rotation;
    std::uint8_t opacity;
    bool visible;
};

class CloneReverse : public SceneTest {
protected:
    // The whole time passes in one step, so a sequence or repeat must carry the left-over time
    // across its inner boundaries. A caller that needs the action afterwards has to hold it.
    Outcome run(Action* action, float seconds) {
        Node* node = addNode({100, 100});
        node->setOpacity(100);
        node->runAction(action);
        engine.step(1, seconds);
        // The values are copied out before the node is removed, so the outcome does not depend on
        // its life.
        Outcome out{node->getPosition(), node->getRotation(), node->getOpacity(), node->isVisible()};
        node->removeFromParent();
        return out;
    }
};

TEST_F(CloneReverse, CloneBehavesLikeTheOriginal) {
    // Makers rather than ready actions: each one is created just before its turn, with no frame in
    // between to drain it.
    const std::function<FiniteTimeAction*()> makers[] = {
        [] {
            return MoveBy::create(1, {10, 20});
        },
        [] {
            return MoveTo::create(1, {10, 20});
        },
        [] {
            return Place::create({3, 4});
        },
        [] { return RotateBy::create(1, 30.0f); },
        [] { return FadeTo::create(1, 200); },
        [] { return FadeIn::create(1); },
        [] { return FadeOut::create(1); },
        [] { return Hide::create(); },
        [] {
            return Sequence::create({MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 45.0f)});
        },
        [] {
            return Repeat::create(MoveBy::create(0.25f, {5, 5}), 3);
        },
    };
    for (const auto& make : makers) {
        // Held here: each frame drains the autorelease pool.
        RefPtr<FiniteTimeAction> original = make();
        // The copy is taken before the original runs and is run after it, so progress shared
        // between the two could show up as a different outcome.
        RefPtr<FiniteTimeAction> copy = original->clone();
        ASSERT_NE(copy.get(), original.get());
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
        // 0.6 s falls inside the composites: the sequence is 0.1 s into its turn (45 x 0.2 = 9
        // degrees), and the repeat is 0.1 s into its third round (x = 100 + 5 + 5 + 2 = 112).
        const Outcome a = run(original.get(), 0.6f);
        const Outcome b = run(copy.get(), 0.6f);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.rotation, b.rotation);
        EXPECT_EQ(a.opacity, b.opacity);
        EXPECT_EQ(a.visible, b.visible);
    }
}

TEST_F(CloneReverse, ReverseUndoesRelativeActions) {
    struct Case {
        const char* name;
        RefPtr<FiniteTimeAction> action; // each frame drains the autorelease pool
    };
    const Case cases[] = {
        {"move by", MoveBy::create(1, {10, -20})},
        {"rotate by", RotateBy::create(1, 30.0f)},
        {"three-axis rotate by", RotateBy::create(1, Vec3{10, 20, 30})},
        {"sequence", Sequence::create({MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 45.0f)})},
        {"repeat", Repeat::create(MoveBy::create(0.25f, {5, 5}), 3)},
        {"delay", Delay::create(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode({100, 100});
        // No frame runs between making the reverse and handing it to the sequence, so it needs no
        // RefPtr.
        FiniteTimeAction* back = c.action->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->getDuration(), c.action->getDuration());
        node->runAction(Sequence::create({c.action.get(), back}));
        // The extra 0.01 s takes the time past the end, so that rounding in the summed durations
        // cannot leave the last step unfinished. For the repeat this is 2 x 0.75 + 0.01 = 1.51 s.
        engine.step(1, 2.0f * c.action->getDuration() + 0.01f);
        EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-4f);
        EXPECT_EQ(node->getRotation3D(), (Vec3{0, 0, 0}));
        node->removeFromParent();
    }
}

TEST_F(CloneReverse, SequenceReverseRunsReversedStepsInOppositeOrder) {
    // Forward: right, then up. Backwards: down first, then left.
    Sequence* forward = Sequence::create({MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10})});
    const Outcome half = run(forward->reverse(), 1.0f);
    // After one second only the undone "up" has run: y = 100 - 10 = 90. Reversing the steps
    // without swapping their order would give (90, 100).
    EXPECT_EQ(half.position, Vec2(100, 90));
}

TEST_F(CloneReverse, FadeInAndOutReverseEachOtherAndShowHideToo) {
    // run() starts at opacity 100, so both 0 and 255 show that the reversed fade really ran.
    EXPECT_EQ(run(FadeIn::create(1)->reverse(), 1).opacity, 0);
    EXPECT_EQ(run(FadeOut::create(1)->reverse(), 1).opacity, 255);
    EXPECT_FALSE(run(Show::create()->reverse(), 0).visible);
    EXPECT_TRUE(run(Hide::create()->reverse(), 0).visible);
}

// These actions know where they end but not where they began, so they answer null. A container
// with such a step inside must answer null as well, rather than a partly reversed copy. Callers
// have to check before running the result.
TEST_F(CloneReverse, AbsoluteActionsHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(Place::create({1, 1})->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 9)->reverse(), nullptr);
    EXPECT_EQ(ProgressTo::create(1, 50)->reverse(), nullptr);
    EXPECT_EQ(RemoveSelf::create()->reverse(), nullptr);
    EXPECT_EQ(Sequence::create({Delay::create(1), MoveTo::create(1, {1, 1})})->reverse(), nullptr);
    EXPECT_EQ(Repeat::create(Place::create({1, 1}), 2)->reverse(), nullptr);
    EXPECT_EQ(RepeatForever::create(MoveTo::create(1, {1, 1}))->reverse(), nullptr);
    EXPECT_NE(RepeatForever::create(MoveBy::create(1, {1, 1}))->reverse(), nullptr);
}

TEST_F(CloneReverse, ReversedCallStillCallsOnce) {
    int calls = 0;
    Node* node = addNode();
    node->runAction(Call::create([&] { ++calls; })->reverse());
    // Three frames, so that a call which stayed active after its first turn would be counted
    // again.
    engine.step(3);
    EXPECT_EQ(calls, 1);
}

} // namespace
