// Actions and the life of their targets: steps that stop their own sequence, nodes
// that remove themselves, and nodes removed or freed while their actions run.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/actions/actions.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::ProbeNode;
using core_test::SceneTest;

// These tests stop, remove or free things while the action manager is in the middle of a frame,
// then look at call counts, positions and the flags that tell when a ProbeNode is gone. The order
// of turns matters throughout: targets step in the order their actions were first added, and the
// actions of one node in the order they were run on it. A node outside the scene keeps its actions
// but they stand still, while removal with clean-up drops them. Tests that use a node after its
// removal hold it in a RefPtr, since the scene's reference is otherwise what keeps it alive.
class ActionLifetime : public SceneTest {
protected:
    // The returned pointer is borrowed from the scene. Once the flag is true it dangles, so tests
    // read the flag and not the node.
    ProbeNode* addProbe(bool* freed) {
        ProbeNode* node = ProbeNode::create(freed);
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionLifetime, RemoveSelfTakesTheNodeOutAndFreesIt) {
    bool freed = false;
    ProbeNode* node = addProbe(&freed);
    node->runAction(Sequence::create({Delay::create(1.0f), RemoveSelf::create()}));
    // An endless action is still running when the node leaves, so the removal has to drop it as
    // well for the node to be freed.
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, {1, 0})));
    engine.step(59, 1.0f / 60.0f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    engine.step(1, 1.0f / 60.0f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(freed);
    // More frames after the freeing would step any entry the manager had left for the node.
    engine.step(2);
}

TEST_F(ActionLifetime, CallAfterRemoveSelfStillRunsInTheFrameOfTheRemoval) {
    // The energy orb: its last call runs in the frame the orb leaves, while the orb is
    // still there; the orb goes once that step is over.
    bool freed = false;
    ProbeNode* orb = addProbe(&freed);
    std::vector<int> calls;
    bool inSceneDuringCall = false;
    int frames = 0;
    // 0.5 s + 1.0 s is 90 frames of 1/60 s. The second call records the negative frame number, so
    // {90, -90} shows both the frame and the order of the calls.
    orb->runAction(Sequence::create({Delay::create(0.5f), MoveTo::create(1.0f, {300, 300}),
                                     RemoveSelf::create(true), Call::create([&] {
                                         calls.push_back(frames);
                                         inSceneDuringCall = orb->getParent() == scene;
                                     }),
                                     Call::create([&] { calls.push_back(-frames); })}));
    // The loop goes five frames past the end, so a call made twice would add entries. The counter
    // lives outside the loop because the callbacks read it by reference.
    for (frames = 1; frames <= 95; ++frames)
        engine.step(1, 1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<int>{90, -90}));
    EXPECT_TRUE(inSceneDuringCall);
    EXPECT_TRUE(freed);
}

TEST_F(ActionLifetime, RemoveSelfWithoutCleanupKeepsTheOtherActionsForALaterReturn) {
    Node* node = addNode();
    RefPtr<Node> keep(node);
    bool called = false;
    node->runAction(Sequence::create(
        {Delay::create(0.5f), RemoveSelf::create(false), Call::create([&] { called = true; })}));
    // Added after the sequence, so in the shared first frame the removal comes before this move's
    // turn.
    node->runAction(MoveBy::create(2.0f, {100, 0}));
    engine.step(1, 0.5f);
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getParent(), nullptr);
    // The sequence has finished; the one left is the move, paused with its node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    engine.step(2, 0.5f);
    EXPECT_EQ(node->getPositionX(), 0.0f) << "it left before the move's turn in that frame";
    scene->addChild(node);
    engine.step(1, 0.5f);
    // No time passed for the move while the node was outside, so this is its first 0.5 s of 2 s: a
    // quarter of 100.
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
}

TEST_F(ActionLifetime, RemoveSelfInsideACallbackIsSafe) {
    // A call that itself runs a remove-self and a call that removes the node directly.
    bool freedA = false, freedB = false;
    ProbeNode* a = addProbe(&freedA);
    ProbeNode* b = addProbe(&freedB);
    // The remove-self is added while the node's actions are being stepped and gets its turn in the
    // next frame, which is why this node outlives the first step.
    a->runAction(Call::create([a] { a->runAction(RemoveSelf::create()); }));
    bool after = false;
    // The node is removed from inside its own running call, so the sequence must stay valid until
    // the callback returns, even though nothing else holds the node.
    b->runAction(Sequence::create(
        {Call::create([](Node* self) { self->removeFromParent(); }), Call::create([&] { after = true; })}));
    engine.step();
    EXPECT_TRUE(freedB);
    EXPECT_FALSE(after) << "a removal with clean-up stops the rest of the sequence";
    EXPECT_FALSE(freedA);
    engine.step();
    EXPECT_TRUE(freedA);
}

TEST_F(ActionLifetime, StepThatStopsAllActionsEndsItsSequenceAndRepeats) {
    Node* node = addNode();
    int after = 0, loops = 0;
    node->runAction(
        Sequence::create({Call::create([node] { node->stopAllActions(); }), Call::create([&] { ++after; })}));
    // Added second, so the stop in the first action reaches it before it has run once.
    node->runAction(RepeatForever::create(Call::create([&] { ++loops; })));
    engine.step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(loops, 0) << "the second action of the node was stopped before its turn";

    int runs = 0;
    // The stop comes in the last step of the round, where the inner sequence is already complete.
    // The repeat must still notice it and not begin round two of ten.
    node->runAction(Repeat::create(
        Sequence::create({Call::create([&] { ++runs; }), Call::create([node] { node->stopAllActions(); })}),
        10));
    engine.step(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, ActionStoppedByAnEarlierOneInTheFrameDoesNotStepAgain) {
    Node* node = addNode();
    int calls = 0;
    Action* loop = RepeatForever::create(Call::create([&] { ++calls; }));
    // The sequence is added before the loop and so steps first. At 0.01 s a frame its delay ends
    // in frame 5, and the loop loses that frame's turn.
    node->runAction(
        Sequence::create({Delay::create(0.05f), Call::create([node, loop] { node->stopAction(loop); })}));
    node->runAction(loop);
    engine.step(10, 0.01f);
    EXPECT_EQ(calls, 4); // frames 1 to 4; in frame 5 the stop comes first
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, NodeRemovedWithoutCleanupKeepsPausedActionsUntilItReturns) {
    Node* node = addNode();
    RefPtr<Node> keep(node);
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    engine.step(1, 0.25f);
    node->removeFromParentAndCleanup(false);
    engine.step(4, 0.25f);
    // A full second passed outside the scene. Had the move's time gone on, it would have finished
    // at 100.
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    engine.step(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
}

TEST_F(ActionLifetime, NodeFreedWhileItsActionsRunDropsThem) {
    bool freed = false;
    ProbeNode* node = addProbe(&freed);
    node->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(0.1f, {1, 0}), Call::create([] {})})));
    // The failure inside the call is the check itself: it reports if the pending call ever fires
    // after the node is gone.
    node->runAction(Sequence::create(
        {Delay::create(5.0f), Call::create([] { ADD_FAILURE() << "ran on a freed node"; })}));
    engine.step(3);
    node->removeFromParentAndCleanup(false); // actions kept, the scene's reference gone
    EXPECT_TRUE(freed);
    // The node is already freed, so its address serves here as a lookup key and nothing more.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(node), 0u);
    engine.step(400);
}

TEST_F(ActionLifetime, CallThatRemovesTheParentOfItsTargetIsSafe) {
    bool parentFreed = false, childFreed = false;
    ProbeNode* parent = addProbe(&parentFreed);
    ProbeNode* child = ProbeNode::create(&childFreed);
    parent->addChild(child);
    int after = 0;
    // Removing the parent also releases the child whose call is running, so the child's step has
    // to outlive the node's last outside reference.
    child->runAction(Sequence::create(
        {Call::create([parent] { parent->removeFromParent(); }), Call::create([&] { ++after; })}));
    // The parent's turn comes after the child's in the frame. The shared counter covers both the
    // rest of the child's sequence and this loop.
    parent->runAction(RepeatForever::create(Call::create([&] { ++after; })));
    engine.step(2);
    EXPECT_TRUE(parentFreed);
    EXPECT_TRUE(childFreed);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionLifetime, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* node = Node::create();
    // Without a parent the node has no other owner and would go when the first frame drains the
    // autorelease pool.
    RefPtr<Node> keep(node);
    int calls = 0;
    node->runAction(Call::create([&] { ++calls; }));
    engine.step(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    engine.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionLifetime, ActionsAreFoundAndStoppedByTag) {
    Node* node = addNode();
    Action* move = MoveBy::create(1.0f, {100, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(RotateBy::create(1.0f, 90.0f));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Half a second in, the turn is at 90/2 = 45 while the move has added nothing: stopping by tag
    // left the untagged action alone.
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 45.0f);
}

TEST_F(ActionLifetime, FinishedActionCanRunAgain) {
    Node* node = addNode();
    // The manager lets go of a finished action, so it is held here to be run again. The second run
    // starts from x = 10 and ends at 20.
    RefPtr<MoveBy> move = MoveBy::create(0.5f, {10, 0});
    node->runAction(move.get());
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->runAction(move.get());
    engine.step(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 20.0f);
}

} // namespace

// Removing targets leaves holes in the manager's order that it closes later; the
// targets left, and targets that come back, must still run once each, in the order
// their actions were first added.
TEST_F(ActionLifetime, TargetsStillRunInOrderAfterManyOthersStop) {
    std::vector<int> ran;
    std::vector<Node*> nodes;
    // The id is captured by value because the loop variable changes; the list is captured by
    // reference so that all the actions write to the same one.
    const auto record = [&ran](int id) {
        return RepeatForever::create(Call::create([&ran, id] { ran.push_back(id); }));
    };
    for (int id = 0; id < 12; ++id) {
        nodes.push_back(addNode());
        nodes.back()->runAction(record(id));
    }
    for (int id = 0; id < 12; ++id) {
        // Eight of the twelve targets stop, leaving holes between and after those that stay.
        if (id % 3 != 0) nodes[static_cast<std::size_t>(id)]->stopAllActions();
    }
    engine.step(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 3, 6, 9}));

    ran.clear();
    // Node 4 lost its old place when it stopped, so it rejoins at the end: {3, 6, 4}, not {3, 4,
    // 6}.
    nodes[4]->runAction(record(4));
    nodes[0]->stopAllActions();
    nodes[9]->stopAllActions();
    engine.step(1);
    EXPECT_EQ(ran, (std::vector<int>{3, 6, 4}));
    EXPECT_EQ(nodes[4]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 0u);
}

// Targets that lose all their actions during a frame are collected at its end; one
// that gains an action in the same frame keeps it.
TEST_F(ActionLifetime, TargetStoppedAndRestartedInOneFrameKeepsItsNewAction) {
    Node* first = addNode();
    Node* second = addNode();
    // The first node's actions were added first, so this runs before the second node's turn. It
    // also stops its own node from inside the running call.
    first->runAction(Call::create([first, second] {
        second->stopAllActions();
        second->runAction(MoveBy::create(1.0f, {60, 0}));
        first->stopAllActions();
    }));
    second->runAction(RepeatForever::create(MoveBy::create(1.0f, {-60, 0})));
    engine.step(1, 0.5f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(second->getNumberOfRunningActions(), 1u);
    engine.step(1, 0.5f);
    // Half of the new move's 60. The old move was stopped before it could pull the node to -30,
    // and the new one took its first step in the second frame; stepping in both would give 60.
    EXPECT_FLOAT_EQ(second->getPositionX(), 30.0f);
}
