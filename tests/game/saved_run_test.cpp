// The run kept for a later launch: what it holds, when it is written and dropped,
// a damaged one, and a run rebuilt from it through the menu's resume button.

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_indicator.h"
#include "engine/store/document_file.h"
#include "engine/ui/button.h"
#include "game/pause_layer.h"
#include "game/saved_run.h"
#include "screens/menu_scene.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::MenuScene;
using com::zelbo::glyphfury::SavedEnemy;
using com::zelbo::glyphfury::SavedRun;

// A run with something of everything: power-ups in force, a charged bar, enemies walking,
// frozen, burning and part slashed.
SavedRun sampleRun() {
    // The values differ from field to field, so that a field lost or swapped on the way through
    // the text shows up in a comparison. The refusal test also searches the encoded text for some
    // of them, such as the score 37 and the energy 75, and has to be changed along with them.
    SavedRun run;
    run.score = 37;
    run.hero = 3;
    run.background = 4;
    run.map = 2;
    run.decoration = 3;
    run.spawnCount = 25;
    // This value has no exact binary form, so reading back an equal run needs enough digits in the
    // text.
    run.spawnTimer = 0.731f;
    run.spawnInterval = 1.2f;
    // Above the 70 at which the energy button becomes ready, which the resume test relies on.
    run.energy = 75;
    // Each power-up holds whether it is in force and the seconds already gone by, so this slow is
    // 1.25 s into its time.
    run.slow = {true, 1.25f};
    run.ice = {false, 0};
    run.fire = {false, 0};
    run.storm = {true, 0.5f};
    // After the symbols come the index of the one shown, the side, the type, the state and the
    // position. In the third enemy the first symbol is slashed, which is written as "moved", so
    // its index is 1 and it shows "Horizontal".
    run.enemies = {
        {{"V"}, 0, 0, 1, 0, 150.5f, 649.25f},
        {{"Custom1"}, 0, 2, 2, 1, 320, 900},
        {{"moved", "Horizontal", "W"}, 1, 3, 5, 0, 320, 210.75f},
        {{"M"}, 0, 1, 1, 2, 470, 649.25f},
    };
    return run;
}

// Gives the tests a way to plant any text as the saved run, to find the menu's resume button and
// to collect the log lines about runs.
class SavedRunTest : public GameSceneTest {
protected:
    // Writes past SavedRun's own store, so that text which encode would not produce can be put in
    // its place. An existing file is replaced.
    static void writeFile(const std::string& text) {
        std::ofstream(SavedRun::path(), std::ios::binary | std::ios::trunc) << text;
    }
    // Returns null when the menu is not on show or has no such button, so the tests check the
    // pointer before they ask about visibility.
    eng::Button* resumeButton() const {
        auto* menu = world.layer<MenuScene>();
        if (!menu) return nullptr;
        for (eng::Node* child : menu->getChildren()) {
            if (auto* found = dynamic_cast<eng::Button*>(child->getChildByName("btnResume"))) return found;
        }
        return nullptr;
    }
    std::vector<std::string> runLines;
    void captureLog() {
        eng::Log::setSink([this](const std::string& line) {
            // Keeps only lines that start with "RUN:"; a search that may match at position 0 alone
            // works as a prefix test.
            if (line.rfind("RUN:", 0) == 0) runLines.push_back(line);
        });
    }
    // The sink holds a pointer to this fixture and must be taken out before the fixture is
    // destroyed.
    void TearDown() override { eng::Log::setSink(nullptr); }
};

TEST_F(SavedRunTest, TheTextReadsBackAsTheSameRun) {
    const SavedRun run = sampleRun();
    std::string problem;
    // The result is empty when the text is refused, and problem then holds the reason, which the
    // next check prints.
    const auto back = SavedRun::decode(run.encode(), problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, run);
}

TEST_F(SavedRunTest, TextThatIsNotASensibleRunIsRefused) {
    const std::string good = sampleRun().encode();
    // Changes the first match only, so a case differs from the good text in one place. The check
    // inside guards against a pattern that is no longer in the text, which would leave the case
    // testing nothing.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each case breaks one rule. For example, the only enemy with index 1 has three symbols, 0 to
    // 2, so changing its index to 3 points past the last one.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not json", "score=3"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a list", "[1,2]"},
        {"another version", replaced("\"version\":1", "\"version\":2")},
        {"no score", replaced("\"score\":37,", "")},
        {"score as text", replaced("\"score\":37", "\"score\":\"37\"")},
        {"negative score", replaced("\"score\":37", "\"score\":-1")},
        {"no such hero", replaced("\"hero\":3", "\"hero\":8")},
        {"no such map", replaced("\"map\":2", "\"map\":6")},
        {"energy past full", replaced("\"energy\":75", "\"energy\":101")},
        {"a power-up of years", replaced("\"elapsed\":1.25", "\"elapsed\":1e9")},
        {"a position far off", replaced("150.5", "1e30")},
        {"no such side", replaced("\"side\":0", "\"side\":4")},
        {"no such kind", replaced("\"type\":5", "\"type\":7")},
        {"no such state", replaced("\"state\":2", "\"state\":3")},
        {"index past the symbols", replaced("\"index\":1", "\"index\":3")},
        {"a symbol no enemy carries", replaced("\"Custom1\"", "\"Z\"")},
        {"the shown symbol slashed", replaced("\"Horizontal\"", "\"moved\"")},
        {"no symbols", replaced("[\"M\"]", "[]")},
        {"enemies not a list", replaced("\"enemies\":[", "\"enemies\":{\"a\":[") + "}"},
    };
    for (const auto& c : cases) {
        std::string problem;
        // A refusal has to come with a reason, since that is all a caller can report.
        EXPECT_FALSE(SavedRun::decode(c.text, problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
    }
}

TEST_F(SavedRunTest, ADamagedFileIsDroppedWithOneLineAndTheMenuOffersNoResume) {
    // The sink has to be in place before the menu is created, because the damaged file is read
    // then.
    captureLog();
    writeFile("{\"version\":1,\"score\":");
    world.show(MenuScene::createScene());
    ASSERT_NE(resumeButton(), nullptr);
    EXPECT_FALSE(resumeButton()->isVisible());
    EXPECT_EQ(runLines.size(), 1u);
    EXPECT_FALSE(eng::DocumentFile::exists(SavedRun::path())) << "dropped, not read again next launch";
    // A second menu finds no file, so the number of lines stays at 1.
    world.show(MenuScene::createScene());
    EXPECT_EQ(runLines.size(), 1u);
}

TEST_F(SavedRunTest, PlayIsSavedEveryFewSecondsAndAtTheProgramsEndAndTheEndOfTheRunDropsIt) {
    startRun();
    world.engine().advance(1.5f);
    EXPECT_FALSE(SavedRun::load()) << "not before the first few seconds";
    // Sent by hand through the dispatcher in place of a real exit. It must write the run at once,
    // ahead of the regular save.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eng::Application::kWillTerminateEvent);
    ASSERT_TRUE(SavedRun::load()) << "the program ending keeps the run";
    EXPECT_FALSE(game->isRunPaused());
    // Removes the file written by the event, so that the run loaded next can only come from the
    // regular save.
    SavedRun::clear();
    // Brings the play to 2.1 s; the first regular save therefore falls between 1.5 s and here.
    world.engine().advance(0.6f);
    auto saved = SavedRun::load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->enemies.size(), 1u);
    EXPECT_EQ(saved->hero, global()->indexHero);

    // Changed in the live state only. Finding it in the settings store after the next 2 seconds
    // shows that a regular save writes the stock as well.
    global()->fireCount = 2;
    world.engine().advance(2.0f);
    EXPECT_EQ(eng::SettingsStore::getInstance()->getIntegerForKey("fireCount"), 2)
        << "the stock is saved with the run";
    game->gameOver();
    EXPECT_FALSE(SavedRun::load()) << "a lost run cannot be played again";
}

TEST_F(SavedRunTest, ARunResumedFromTheMenuIsTheRunThatWasSavedAndIsKeptNoMore) {
    const SavedRun run = sampleRun();
    // Stored before the menu is created, so that the button is offered.
    ASSERT_TRUE(run.store());
    world.show(MenuScene::createScene());
    ASSERT_NE(resumeButton(), nullptr);
    ASSERT_TRUE(resumeButton()->isVisible());
    world.saveScreenshot("menu_640x1136_resume");
    tap(resumeButton());
    EXPECT_FALSE(eng::DocumentFile::exists(SavedRun::path())) << "taken out as it is resumed";
    world.engine().advance(1.0f);
    // The scene was reached through the menu and not through startRun, so the fixture's pointer
    // has to be set by hand.
    game = world.layer<GameScene>();
    ASSERT_NE(game, nullptr);

    EXPECT_TRUE(game->isRunPaused()) << "a resumed run waits for the player";
    // A second has passed since the tap, yet the run equals the saved one, timers included,
    // because the scene came up paused.
    EXPECT_EQ(game->currentRun(), run);
    EXPECT_EQ(game->getLabelScore()->getString(), "37");
    EXPECT_EQ(global()->indexHero, 3);
    EXPECT_TRUE(global()->isSlow);
    EXPECT_TRUE(game->getEnergyButton()->isEnabled()) << "a bar past 70 % is ready";
    // The list keeps the saved order, so positions 1, 2 and 3 are the frozen, the part slashed and
    // the burning enemy of the sample.
    ASSERT_EQ(listed(), 4u);
    auto* frozen = dynamic_cast<Enemy*>(game->getVisibleObjects().at(1));
    EXPECT_NE(frozen->getChildByName("ice"), nullptr);
    auto* carrier = dynamic_cast<Enemy*>(game->getVisibleObjects().at(2));
    // The enemy goes by the symbol it shows now, the second of its three. The first is slashed, so
    // its sprite is hidden.
    EXPECT_EQ(carrier->getName(), "Horizontal");
    EXPECT_FALSE(carrier->getSymbolSprites().at(0)->isVisible());
    EXPECT_TRUE(carrier->getSymbolSprites().at(1)->isVisible());
    auto* burning = dynamic_cast<Enemy*>(game->getVisibleObjects().at(3));
    EXPECT_NE(burning->getChildByName("fire"), nullptr);
    world.saveScreenshot("game_640x1136_resumed");
    // Longer than the time between regular saves, so a save made while the panel waits would have
    // put the file back.
    world.engine().advance(5.0f);
    EXPECT_FALSE(eng::DocumentFile::exists(SavedRun::path())) << "waiting to resume keeps nothing again";

    // Played on and lost, it is gone for good, and the hero chosen before is chosen again.
    clearEnemies();
    game->resumeRun();
    world.engine().advance(0.1f);
    // The board was emptied before the resume, so a count of 0 shows that the saved enemies do not
    // come back once play goes on.
    EXPECT_EQ(listed(), 0u);
    game->gameOver();
    world.show(MenuScene::createScene());
    EXPECT_FALSE(resumeButton()->isVisible());
    // The saved hero 3 was in use for the resumed run only; after its end the index is 7 again.
    EXPECT_EQ(global()->indexHero, 7);
}

} // namespace
} // namespace game_tests
