// Timelines of layout files: values at chosen frames, looping, stopping at the end.

#include <gtest/gtest.h>

#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "tests/engine/layout/layout_fixture.h"

namespace {

using eng::LayoutLoader;
using eng::Node;
using eng::Timeline;
using eng::Vec2;
using layout_test::LayoutTest;

// Plays keyframe tracks over a small loaded tree, one engine frame at a time, and compares node
// properties with values interpolated by hand. The tree and its timeline come from two separate
// loads of the same file and meet when the root runs the timeline as an action. Tracks find their
// nodes by name, at any depth, and an empty name means the root. The first track lists its keys
// out of order on purpose of the checks below: frame 0 must still come before frame 60. The root's
// x equals the frame number, which makes it a handy read-out of the playing position.
const char* const kAnimated = R"({
  "size": [640, 1136],
  "root": { "name": "root", "children": [
    { "name": "btnPlay", "children": [ { "name": "glow" } ] } ] },
  "timeline": { "frames": 120, "fps": 60, "tracks": [
    { "node": "btnPlay", "property": "position",
      "keys": [ {"frame": 60, "value": [200, 300]}, {"frame": 0, "value": [100, 100]} ] },
    { "node": "btnPlay", "property": "scale", "keys": [ {"frame": 0, "value": 1}, {"frame": 60, "value": [2, 3]} ] },
    { "node": "glow", "property": "rotation", "keys": [ {"frame": 30, "value": 0}, {"frame": 90, "value": 90} ] },
    { "node": "glow", "property": "opacity", "keys": [ {"frame": 0, "value": 255}, {"frame": 120, "value": 0} ] },
    { "node": "glow", "property": "visible",
      "keys": [ {"frame": 0, "value": true}, {"frame": 40, "value": false}, {"frame": 80, "value": true} ] },
    { "node": "", "property": "position", "keys": [ {"frame": 0, "value": [0, 0]}, {"frame": 120, "value": [120, 0]} ] }
  ] }
})";

class TimelineTest : public LayoutTest {
protected:
    // Order matters: the root joins the scene first so that engine steps reach its actions, and
    // the tests call gotoFrameAndPlay or gotoFrameAndPause once the root is running the timeline.
    // A failed ASSERT here keeps the test body from running with null pointers.
    void SetUp() override {
        LayoutTest::SetUp();
        const std::string file = writeFile("Animated.csb", kAnimated);
        root = LayoutLoader::load(file);
        ASSERT_NE(root, nullptr);
        _scene->addChild(root);
        timeline = LayoutLoader::loadTimeline(file);
        ASSERT_NE(timeline, nullptr);
        button = root->getChildByName("btnPlay");
        glow = button->getChildByName("glow");
        root->runAction(timeline);
    }

    // Plays up to `frame` (counted from where the timeline was put).
    void playTo(int frame) {
        // Steps just the difference, so targets within one test must not go down. The count isn't
        // the timeline's frame: after a start at frame 100, playTo(19) shows frame 119.
        _engine.step(frame - played);
        played = frame;
    }

    Node* root = nullptr;
    Timeline* timeline = nullptr; // run by the root
    Node* button = nullptr;
    Node* glow = nullptr;
    int played = 0;
};

struct FrameCase {
    int frame;
    Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
    bool visible;
    float rootX;
};

TEST_F(TimelineTest, ValuesAtChosenFrames) {
    // At frame 15 a quarter of the way from key 0 to key 60 is done: x = 100 + 100 * 15 / 60 =
    // 125, and opacity = 255 * (1 - 15 / 120), about 223. Rotation runs from frame 30 to 90, so
    // frame 39 gives 90 * 9 / 60 = 13.5. Past its last key a track holds that value. Visibility
    // isn't blended: it switches exactly on frames 40 and 80, hence the pairs 39, 40 and 79, 80.
    const FrameCase cases[] = {
        {0, {100, 100}, 1, 1, 0, 255, true, 0},
        {15, {125, 150}, 1.25f, 1.5f, 0, 223, true, 15}, // rotation holds its first key until frame 30
        {39, {165, 230}, 1.65f, 2.3f, 13.5f, 172, true, 39},
        {40, {166.667f, 233.333f}, 1.6667f, 2.3333f, 15, 170, false, 40},
        {60, {200, 300}, 2, 3, 45, 128, false, 60},
        {79, {200, 300}, 2, 3, 73.5f, 87, false, 79},
        {80, {200, 300}, 2, 3, 75, 85, true, 80},
        {119, {200, 300}, 2, 3, 90, 2, true, 119},
    };
    timeline->gotoFrameAndPlay(0, false);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.frame);
        playTo(c.frame);
        EXPECT_EQ(timeline->getCurrentFrame(), c.frame);
        EXPECT_NEAR(button->getPositionX(), c.position.x, 1e-2f);
        EXPECT_NEAR(button->getPositionY(), c.position.y, 1e-2f);
        EXPECT_NEAR(button->getScaleX(), c.scaleX, 1e-3f);
        EXPECT_NEAR(button->getScaleY(), c.scaleY, 1e-3f);
        EXPECT_NEAR(glow->getRotation(), c.rotation, 1e-3f);
        // Opacity is a whole number, so a tolerance of 1 accepts rounding either way.
        EXPECT_NEAR(glow->getOpacity(), c.opacity, 1);
        EXPECT_EQ(glow->isVisible(), c.visible);
        EXPECT_NEAR(root->getPositionX(), c.rootX, 1e-2f);
    }
}

TEST_F(TimelineTest, WithoutLoopItStopsOnItsLastFrame) {
    timeline->gotoFrameAndPlay(100, false);
    // 100 + 19 = 119, one frame short of the end, so the action must still be running.
    playTo(19);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    // This would be frame 125, past the end at 120. The action finishes, and the nodes must show
    // the keys of frame 120 itself, not those of the last frame before it.
    playTo(25);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(root->getPositionX(), 120.0f, 1e-3f);
    EXPECT_EQ(glow->getOpacity(), 0);
}

TEST_F(TimelineTest, LoopStartsAgainFromFrameZero) {
    timeline->gotoFrameAndPlay(100, true);
    EXPECT_NEAR(root->getPositionX(), 100.0f, 1e-3f); // shown at once
    playTo(30);                                       // 100 + 30 = frame 10 of the next round
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_NEAR(root->getPositionX(), 10.0f, 1e-2f);
    EXPECT_NEAR(button->getPositionX(), 100.0f + 100.0f * 10 / 60, 1e-2f);
    // 1200 frames are ten whole rounds of 120, so the frame is 10 again and any drift over the
    // rounds would show.
    playTo(30 + 1200); // ten more rounds
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

TEST_F(TimelineTest, PausedOnAFrameItHolds) {
    timeline->gotoFrameAndPause(30);
    // 50 engine frames pass, yet x stays at 100 + 100 * 30 / 60 = 150.
    playTo(50);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_NEAR(button->getPositionX(), 150.0f, 1e-3f);
}

TEST_F(TimelineTest, FrameRateScalesTheTimeline) {
    std::string text = kAnimated;
    text.replace(text.find("\"fps\": 60"), 9, "\"fps\": 30");
    Timeline* slow = LayoutLoader::loadTimeline(writeFile("Slow.csb", text));
    ASSERT_NE(slow, nullptr);
    // The fixture's timeline drives the same nodes, so it has to go before the slow one starts.
    root->stopAllActions();
    root->runAction(slow);
    slow->gotoFrameAndPlay(0, false);
    playTo(60); // one second at 30 frames per second
    // 60 engine frames at half the rate make 30 timeline frames. Keys count in timeline frames, so
    // the button is halfway to its second key.
    EXPECT_EQ(slow->getCurrentFrame(), 30);
    EXPECT_NEAR(button->getPositionX(), 150.0f, 1e-2f);
}

TEST_F(TimelineTest, TrackOfANodeTheLayoutLacksIsReportedAndSkipped) {
    Timeline* other = Timeline::create(10);
    // The unknown node comes first, so the check on "glow" also shows that the tracks after it
    // still run.
    other->addTrack({"ghost", Timeline::Property::Rotation, {{0, 5, 0}}});
    other->addTrack({"glow", Timeline::Property::Rotation, {{0, 7, 0}}});
    // Cleared before the timeline is run, so that the one line is counted whether it comes from
    // runAction or from gotoFrameAndPlay.
    _log.clear();
    root->stopAllActions();
    root->runAction(other);
    other->gotoFrameAndPlay(0, false);
    EXPECT_EQ(layoutLines(), 1);
    EXPECT_EQ(glow->getRotation(), 7.0f);
}

TEST_F(TimelineTest, FileWithoutATimelineGivesAnEmptyOne) {
    Timeline* none = LayoutLoader::loadTimeline(writeFile("Still.csb", R"({"root": {}})"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getDuration(), 0);
    root->stopAllActions();
    root->runAction(none);
    // Looping over a length of 0 is the edge case: wrapping the frame must neither divide by zero
    // nor go round forever.
    none->gotoFrameAndPlay(0, true);
    playTo(10);
    EXPECT_TRUE(_log.empty());
}

TEST_F(TimelineTest, BadTimelinesGiveOneLine) {
    // Each text is valid JSON with a bad timeline in it, so a timeline object still comes back,
    // along with one line.
    const char* const cases[] = {
        R"({"root": {}, "timeline": 5})",
        R"({"root": {}, "timeline": {"tracks": [{"node": "a", "property": "colour", "keys": []}]}})",
        R"({"root": {}, "timeline": {"tracks": [{"property": "scale", "keys": [{"frame": -1, "value": 1}]}]}})",
        R"({"root": {}, "timeline": {"fps": 0, "tracks": [{"property": "visible", "keys": [{"frame": 0, "value": 1}]}]}})",
        R"({"root": {}, "timeline": {"frames": 1e9}})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        _log.clear();
        Timeline* bad = LayoutLoader::loadTimeline(writeFile("Bad.csb", json));
        EXPECT_NE(bad, nullptr);
        EXPECT_EQ(layoutLines(), 1);
    }
    _log.clear();
    // This text breaks off in the middle, so it doesn't parse at all, and that gives null instead
    // of a timeline.
    EXPECT_EQ(LayoutLoader::loadTimeline(writeFile("Broken.csb", "{\"timeline\": {")), nullptr);
    EXPECT_EQ(layoutLines(), 1);
}

} // namespace
