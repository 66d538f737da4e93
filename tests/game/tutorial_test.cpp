// The first run: the lesson of V, W and M drawn through the scene's touch
// handlers, the countdown, and normal play in the same run.

#include <cstdlib>

#include "actors/ran_effect.h"
#include "actors/weapon_effect.h"
#include "engine/director/director.h"
#include "engine/render/image.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/tutorial_layer.h"
#include "tests/game/game_fixture.h"
#include "tests/support/screen_shapes.h"
#include "tests/support/world_box.h"

namespace game_tests {
namespace {

using testing_support::overlap;

// Helpers for following a lesson through the scene's list of enemies, its overlay and the stored
// flag.
class TutorialTest : public GameSceneTest {
protected:
    // Gives null when the listed object is not an Enemy.
    Enemy* enemyAt(std::size_t index) const { return dynamic_cast<Enemy*>(game->getVisibleObjects().at(index)); }
    bool hasOverlay() const { return game->getChildByName("tagTutorial") != nullptr; }
    // The flag as the next launch reads it from the file.
    int storedFlag() {
        // Closing and reopening makes the value come from disk instead of memory. The store is
        // left open, so the test can go on using it.
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        store->close();
        store->open(world.dataFolder() + "settings.sqlite");
        return store->getIntegerForKey("kShowTutorial");
    }
    // Opens another game scene without going through startRun, so what the earlier run stored
    // decides whether a lesson is given. The game pointer has to move to the new scene before
    // other helpers are used. A failed ASSERT here leaves this helper but not the calling test.
    void nextRun() {
        world.show(GameScene::createScene());
        game = world.layer<GameScene>();
        ASSERT_NE(game, nullptr);
    }
    template <class T>
    int childrenOf() const {
        // Looks at direct children alone; objects of a class derived from T count as well.
        int n = 0;
        for (eng::Node* child : game->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
};

TEST_F(TutorialTest, AWholeFirstRunTeachesThreeShapesThenPlays) {
    startRun(false);
    EXPECT_EQ(game->getGameState(), 0);
    EXPECT_TRUE(hasOverlay());
    EXPECT_EQ(eng::SettingsStore::getInstance()->getIntegerForKey("kShowTutorial"), 0)
        << "the flag is stored only once the lesson is finished";
    world.saveScreenshot("game_640x1136_tutorial_v");

    ASSERT_EQ(listed(), 1u);
    Enemy* v = enemyAt(0);
    EXPECT_EQ(v->getName(), "V");
    EXPECT_EQ(v->getPos(), 0);
    // The enemy gets 1.6 s to reach its place before the position is noted. The next 3 s must then
    // leave it exactly there.
    world.engine().advance(1.6f);
    const eng::Vec2 waiting = v->getPosition();
    world.engine().advance(3.0f);
    EXPECT_EQ(v->getPosition(), waiting) << "the enemy waits to be slashed";
    EXPECT_EQ(game->getSpawnCount(), 0) << "nothing spawns while the lesson waits";
    int decorations = 0;
    for (eng::Node* child : game->getChildren()) {
        decorations += dynamic_cast<com::zelbo::glyphfury::RanEffect*>(child) != nullptr;
    }
    EXPECT_EQ(decorations, 0);

    draw("V");
    ASSERT_EQ(listed(), 2u) << "slashed enemies stay listed during the lesson";
    // A slashed enemy is renamed and keeps its index, which is why the next symbol is found at 1
    // and the one after at 2.
    EXPECT_EQ(enemyAt(0)->getName(), "moved");
    EXPECT_EQ(enemyAt(1)->getName(), "W");
    EXPECT_EQ(enemyAt(1)->getPos(), 1);
    world.engine().advance(2.0f);

    draw("W");
    ASSERT_EQ(listed(), 3u);
    EXPECT_EQ(enemyAt(2)->getName(), "M");
    EXPECT_EQ(enemyAt(2)->getPos(), 2);
    world.engine().advance(2.0f);

    draw("M");
    EXPECT_EQ(global()->score, 3);
    EXPECT_EQ(storedFlag(), 1) << "the countdown stores the flag";
    world.engine().advance(3.95f);
    EXPECT_EQ(game->getGameState(), 0) << "the countdown is still running";
    // Play is due 0.05 s from here, which is 3 frames at 60 a second; the limit of 4 leaves one
    // for rounding. The counter goes up once per step taken, because the state is tested first.
    // The cap of 10 keeps a countdown that never ends from hanging the test.
    int frames = 0;
    while (game->getGameState() == 0 && frames++ < 10) world.engine().step(1);
    EXPECT_LE(frames, 4) << "play starts 4 s after the last slash";
    EXPECT_EQ(game->getGameState(), 1);
    EXPECT_FALSE(hasOverlay());
    EXPECT_EQ(global()->tutorialShown, 1);

    // The two waits bracket the 1.5 s mark: no spawn after 1.45 s, one after 1.55 s.
    world.engine().advance(1.45f);
    EXPECT_EQ(game->getSpawnCount(), 0);
    world.engine().advance(0.1f);
    EXPECT_EQ(game->getSpawnCount(), 1) << "the first normal enemy comes 1.5 s into play";

    // The first stroke of normal play cleans the lesson's enemies from the list.
    world.engine().tap({300, 300});
    // The list held three lesson enemies and the new arrival; the arrival is what remains.
    EXPECT_EQ(listed(), 1u);
}

TEST_F(TutorialTest, AStrokeThatMatchesNothingLeavesTheLessonWaiting) {
    startRun(false);
    // The lesson is waiting for a V, so a well-drawn M must neither score nor bring on the next
    // enemy.
    draw("M");
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(global()->score, 0);
    EXPECT_TRUE(hasOverlay());
}

TEST_F(TutorialTest, TheRunAfterAFinishedLessonStartsAtOnce) {
    startRun(false);
    for (const char* symbol : {"V", "W", "M"}) {
        draw(symbol);
        world.engine().advance(2.0f);
    }
    // The last wait ends 2 s into the 4 s countdown. The flag is already stored by then, so
    // leaving during the countdown still counts as having finished the lesson.
    ASSERT_EQ(storedFlag(), 1);
    nextRun();
    EXPECT_EQ(game->getGameState(), 1);
    EXPECT_FALSE(hasOverlay());
    EXPECT_EQ(listed(), 0u);
}

TEST_F(TutorialTest, ALessonLeftBeforeItsEndIsGivenAgainNextLaunch) {
    // Mended: the flag was stored as the lesson started, so quitting during it lost it for good.
    startRun(false);
    draw("V");
    world.engine().advance(2.0f);
    draw("W");
    // With the M still to come nothing may be stored yet, and the next run begins again at V
    // instead of resuming at M.
    EXPECT_EQ(storedFlag(), 0);
    nextRun();
    EXPECT_EQ(game->getGameState(), 0);
    EXPECT_TRUE(hasOverlay());
    ASSERT_EQ(listed(), 1u);
    EXPECT_EQ(enemyAt(0)->getName(), "V");
}

TEST_F(TutorialTest, ItemsAndEnergyDoNothingWhileTheLessonWaits) {
    // Mended: a storm bought before the first run carried off the lesson's enemy, so nothing
    // could be slashed or spawned again; a slow set the waiting enemy walking.
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    // The counts go into the store before the run starts, and the checks below find them again in
    // the run's globals.
    store->setIntegerForKey("stormCount", 1);
    store->setIntegerForKey("slowCount", 1);
    startRun(false, 3);
    world.engine().advance(1.6f);
    Enemy* v = enemyAt(0);
    const eng::Vec2 waiting = v->getPosition();
    eng::Button* energy = game->getEnergyButton();
    ASSERT_NE(energy, nullptr);
    // A disabled button would swallow the tap, and the test would pass without the scene ever
    // having to refuse it.
    energy->setEnabled(true); // as if the bar were full
    energy->setBright(true);
    tap(game->getStormButton());
    tap(game->getSlowButton());
    tap(energy);
    world.engine().advance(1.5f);
    // A refused press must not use up an item, so both counts stay at 1.
    EXPECT_EQ(global()->stormCount, 1);
    EXPECT_EQ(global()->slowCount, 1);
    EXPECT_FALSE(global()->isStorm || global()->isSlow);
    EXPECT_EQ(childrenOf<com::zelbo::glyphfury::WeaponEffect>(), 0) << "no tornado, no sword";
    EXPECT_EQ(world.countEffect("sounds/energy.wav"), 0);
    EXPECT_EQ(v->getPosition(), waiting) << "the enemy still waits to be slashed";
    EXPECT_EQ(v->getParent(), game);
    EXPECT_TRUE(game->getStormButton()->isVisible());
    EXPECT_TRUE(game->getSlowButton()->isVisible());
    EXPECT_TRUE(energy->isVisible());

    draw("V");
    world.engine().advance(2.0f);
    // Pressed again with the W next in line, to show that the refusal lasts beyond the first
    // symbol.
    tap(game->getStormButton());
    draw("W");
    world.engine().advance(2.0f);
    draw("M");
    EXPECT_EQ(global()->score, 3);
    tap(game->getSlowButton()); // in the countdown too
    // Just over the 4 s countdown, so the run is in play at the next check.
    world.engine().advance(4.1f);
    ASSERT_EQ(game->getGameState(), 1) << "the lesson ran through V, W, M and the countdown";
    EXPECT_EQ(global()->stormCount, 1);
    EXPECT_EQ(global()->slowCount, 1);

    // The counterpart to the refusals above: the same button now takes effect and spends its one
    // item, which rules out a tap that simply missed.
    tap(game->getSlowButton());
    EXPECT_TRUE(global()->isSlow) << "in play the same press works";
    EXPECT_EQ(global()->slowCount, 0);
}

TEST_F(TutorialTest, TheCountdownShowsThreeTwoOneAndTheStartWord) {
    startRun(false);
    auto* overlay = dynamic_cast<com::zelbo::glyphfury::TutorialLayer*>(game->getChildByName("tagTutorial"));
    ASSERT_NE(overlay, nullptr);
    // Called directly to reach the countdown without drawing the three shapes.
    overlay->endTutorial();
    world.engine().step(1);
    // A single child here and again 3.9 s later means that the countdown's pictures replace one
    // another instead of piling up.
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
    world.engine().advance(3.9f);
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
    world.engine().advance(0.2f);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
}

// Mended: the hand's path ran a shape's height and more below the centre, far from the symbol,
// which shows above the hero's head; and the title sat exactly on the score label.
class LessonScreen : public GameSceneTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    LessonScreen() : GameSceneTest(GetParam()) {}

    // The symbol picture's stroke ink, or the green of its start mark and arrowhead.
    static bool onStroke(eng::Color4B c) {
        // The differences of the three channels are added together, so a pixel off by 10 in each
        // (30 in sum) is ink and one off by 20 in each (60) is not. The green test repeats
        // isStartGreen, and the two need to change together.
        const bool ink = std::abs(c.r - 0x3a) + std::abs(c.g - 0x2d) + std::abs(c.b - 0x4d) < 60;
        const bool green = c.g > 150 && c.r < 120 && c.b < 140;
        return ink || green;
    }
    static bool isStartGreen(eng::Color4B c) { return c.g > 150 && c.r < 120 && c.b < 140; }
    // Whether any pixel within `radius` of the world point satisfies `test`.
    template <class Test>
    static bool near(const eng::Image& image, eng::Vec2 world, int radius, Test test) {
        eng::Director* director = eng::Director::getInstance();
        const eng::Size visible = director->getVisibleSize();
        const eng::Vec2 origin = director->getVisibleOrigin();
        // Scales from visible units to image pixels, so the capture may have another size than the
        // visible area: at twice the width, a point 100 units from the left edge is column 200.
        // The row is flipped as well, since image rows start at the top.
        const int x = static_cast<int>((world.x - origin.x) * static_cast<float>(image.width) / visible.width);
        const int y = static_cast<int>((visible.height - (world.y - origin.y)) * static_cast<float>(image.height) /
                                       visible.height);
        // Searches a square, so radius 2 covers 25 pixels. Pixels beyond the image's edge are
        // skipped, and a point wholly outside it gives false.
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < image.width && py < image.height && test(image.pixel(px, py)))
                    return true;
            }
        }
        return false;
    }
};

TEST_P(LessonScreen, TheHandTracesTheShapeShownAndTheTitleClearsTheScore) {
    using com::zelbo::glyphfury::TutorialLayer;
    startRun(false);
    auto* overlay = dynamic_cast<TutorialLayer*>(game->getChildByName("tagTutorial"));
    ASSERT_NE(overlay, nullptr);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // In pixels of the capture; screens wider than 640 units get twice the slack.
    const int radius = visible.width > 640 ? 4 : 2;
    // The member pointers let a lesson be started directly, without slashing the enemy before it.
    // The seconds are how long the hand takes for one trace.
    const struct {
        const char* symbol;
        void (TutorialLayer::*draw)();
        float seconds;
    } lessons[] = {{"V", &TutorialLayer::drawV, 2}, {"W", &TutorialLayer::drawW, 4}, {"M", &TutorialLayer::drawM, 4}};
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.symbol);
        (overlay->*lesson.draw)();
        world.engine().step(1);
        eng::Label* title = nullptr;
        eng::Sprite* shape = nullptr;
        eng::Sprite* hand = nullptr;
        // The two sprites are told apart by movement: the hand runs an action and the symbol's
        // picture stands still. If the picture were given an action too, both would land in hand,
        // shape would stay null and the assertion below would fail.
        for (eng::Node* child : overlay->getChildren()) {
            if (auto* label = dynamic_cast<eng::Label*>(child)) title = label;
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
                (sprite->getNumberOfRunningActions() > 0 ? hand : shape) = sprite;
            }
        }
        ASSERT_TRUE(title && shape && hand);

        const eng::Rect titleBox = worldBox(title);
        EXPECT_FALSE(overlap(titleBox, worldBox(game->getLabelScore()))) << "the title covers the score";
        EXPECT_FALSE(overlap(titleBox, worldBox(game->getLabelCoin()))) << "the title covers the coins";
        // With two opposite corners on the screen, the whole title is on it.
        EXPECT_TRUE(eng::Rect(eng::Vec2(), visible).containsPoint({titleBox.getMinX(), titleBox.getMinY()}) &&
                    eng::Rect(eng::Vec2(), visible).containsPoint({titleBox.getMaxX(), titleBox.getMaxY()}));

        // One trace, frame by frame, then the picture under the hand's path.
        std::vector<eng::Vec2> trace;
        // One frame short of the full time keeps the samples within a single trace: 119 positions
        // for V, 239 for W and M.
        for (int frame = 0; frame < static_cast<int>(lesson.seconds * 60) - 1; ++frame) {
            trace.push_back(hand->getPosition());
            world.engine().step(1);
        }
        world.saveScreenshot(std::string("lesson_") + lesson.symbol + "_" +
                             testing_support::shapeName(visible));
        // The hand would otherwise cover the stroke it has to be compared with. It is shown again
        // before the next lesson.
        hand->setVisible(false);
        const eng::Image image = world.engine().capture();
        hand->setVisible(true);
        ASSERT_FALSE(image.empty());
        std::size_t along = 0;
        // The hand's position is used as a world point without conversion, which holds as long as
        // the overlay itself is neither moved nor scaled.
        for (const eng::Vec2& at : trace) along += near(image, at, radius, onStroke);
        // Whole-number form of 97 percent: of 119 points 116 must lie on the stroke, so V may miss
        // 3, while W and M may miss 7 of 239.
        EXPECT_GE(along * 100, trace.size() * 97) << along << " of " << trace.size() << " points on the stroke";
        EXPECT_TRUE(near(image, trace.front(), radius, isStartGreen)) << "the trace begins at the start mark";
        // The difference is signed, so a trace running from right to left fails however wide it
        // is.
        EXPECT_GT(trace.back().x - trace.front().x, shape->getContentSize().width * 0.5f)
            << "V, W and M are traced from their left end to their right";
    }
}

// Runs the test once for each screen shape in the shared list, with the shape in the test's name.
INSTANTIATE_TEST_SUITE_P(Shapes, LessonScreen, ::testing::ValuesIn(testing_support::everyShape),
                         testing_support::shapeTestName);

} // namespace
} // namespace game_tests
