// The real program in a real window under a virtual X server, on a fresh data
// folder holding a storm and a slow bought before the first run, driven by a
// recorded script: splash, menu, play, both items pressed while the lesson's V
// waits, the lesson's V, W and M drawn, a pause and the panel's resume, the slow
// pressed in play, play on until an enemy reaches the hero, then home. Afterwards
// the saved state holds the run, the lost run is not kept for resuming, and a
// screenshot shows the scene mid-stroke.
//
// The script is written here from the screens' own layout positions (measured
// headless in this process) and the game's timings, at fixed frame steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/symbol_paths.h"
#include "engine/director/director.h"
#include "engine/render/image.h"
#include "engine/scene/image_menu_item.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"
#include "game/pause_layer.h"
#include "screens/game_over_scene.h"
#include "screens/menu_scene.h"
#include "tests/e2e/program_run.h"
#include "tests/support/game_world.h"

namespace {

using com::zelbo::glyphfury::GameOverScene;
using com::zelbo::glyphfury::GameScene;
using com::zelbo::glyphfury::MenuScene;

constexpr float kDesignWidth = 640, kDesignHeight = 1136;

eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// Where the program's screens put their buttons, and where a stroke may start.
struct Places {
    eng::Vec2 menuPlay;
    eng::Vec2 gameOverHome;
    eng::Vec2 slowItem;
    eng::Vec2 stormItem;
    eng::Vec2 pauseResume;
    eng::Vec2 strokeCentre{300, 520};
};

Places measurePlaces() {
    Places places;
    testing_support::GameWorld world({kDesignWidth, kDesignHeight}, 1, "window_places");
    world.show(MenuScene::createScene());
    places.menuPlay = centreOf(world.layer<MenuScene>()->getRootNode()->getChildByName("btnPlay"));
    world.show(GameOverScene::createScene());
    places.gameOverHome = centreOf(world.layer<GameOverScene>()->getRootNode()->getChildByName("btnHome"));
    world.show(GameScene::createScene());
    places.slowItem = centreOf(world.layer<GameScene>()->getSlowButton());
    places.stormItem = centreOf(world.layer<GameScene>()->getStormButton());
    world.layer<GameScene>()->pauseRun();
    places.pauseResume = centreOf(world.layer<GameScene>()->getPauseLayer()->getResumeButton());
    eng::Director::getInstance()->reset();
    return places;
}

class Script {
public:
    void tap(unsigned long long frame, eng::Vec2 at) {
        line(frame, "down", at);
        line(frame + 6, "up", at);
    }
    // The symbol's depicted path at two samples a frame; returns the frame of the lift.
    unsigned long long draw(unsigned long long frame, const std::string& symbol, eng::Vec2 centre, float size,
                            std::vector<std::pair<unsigned long long, eng::Vec2>>* trail = nullptr) {
        const auto& points = content::findSymbolPath(symbol)->points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const eng::Vec2 at(centre.x + static_cast<float>(points[i].x) * size,
                               centre.y + static_cast<float>(points[i].y) * size);
            const unsigned long long when = frame + (i + 1) / 2;
            line(when, i == 0 ? "down" : "move", at);
            if (trail) trail->emplace_back(when, at);
        }
        const unsigned long long lift = frame + points.size() / 2 + 1;
        const auto& last = points.back();
        line(lift, "up",
             {centre.x + static_cast<float>(last.x) * size, centre.y + static_cast<float>(last.y) * size});
        return lift;
    }
    void key(unsigned long long frame, const char* name) { _text << frame << " key " << name << '\n'; }
    void end(unsigned long long frame) { _text << frame << " end\n"; }
    std::string text() const { return _text.str(); }

private:
    void line(unsigned long long frame, const char* kind, eng::Vec2 at) {
        _text << frame << ' ' << kind << " 1 " << at.x << ' ' << at.y << '\n';
    }
    std::ostringstream _text;
};

// Pure trail red, as the scene draws the stroke.
bool isTrail(eng::Color4B c) {
    return c.r >= 220 && c.g <= 40 && c.b <= 40;
}

TEST(RealWindow, AFirstRunFromSplashToHome) {
    const Places places = measurePlaces();
    const std::string data = testing_support::HeadlessEngine::scratchFolder("window");
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->open(data + "settings.sqlite");
    store->setIntegerForKey("stormCount", 1);
    store->setIntegerForKey("slowCount", 1);
    store->close();

    // Frames of 1/60 s. The splash hands over after 3.5 s and slides for 0.5 s; each
    // lesson enemy walks 1.5 s and waits; the countdown takes 4 s; the first enemy of
    // normal play comes 1.5 s later. The slow pressed then holds the enemies back for
    // 5 s; afterwards the first of them reaches the hero within its 6 s walk. Before the
    // slow, the back key pauses the run for 8 s and the panel's resume ends the pause:
    // everything after it comes that much later. Had the pause not held the enemies, the
    // first would have reached the hero before the slow was pressed.
    Script script;
    script.tap(330, places.menuPlay);
    script.tap(450, places.stormItem);
    script.tap(462, places.slowItem);
    unsigned long long lift = script.draw(480, "V", places.strokeCentre, 260);
    std::vector<std::pair<unsigned long long, eng::Vec2>> trail;
    const unsigned long long wStart = lift + 120;
    lift = script.draw(wStart, "W", places.strokeCentre, 260, &trail);
    const unsigned long long shotFrame = (wStart + lift) / 2;
    lift = script.draw(lift + 120, "M", places.strokeCentre, 260);
    unsigned long long playFrom = lift + 240;
    script.key(playFrom + 30, "back");
    script.tap(playFrom + 30 + 480, places.pauseResume);
    playFrom += 486;
    script.tap(playFrom + 120, places.slowItem);
    const unsigned long long home = playFrom + 90 + 300 + 360 + 480;
    script.tap(home, places.gameOverHome);
    script.end(home + 150);
    const std::string scriptFile = data + "first_run.script";
    {
        std::FILE* file = std::fopen(scriptFile.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(script.text().c_str(), file);
        std::fclose(file);
    }

    const std::string shot = data + "mid_stroke.png";
    const e2e::ProgramRun run = e2e::runProgram(
        "xvfb-run",
        {"-a", "-s", "-screen 0 1280x1024x24", GAME_PROGRAM, "--fixed-step", "--size", "640x1136", "--seed",
         "5", "--data-dir", data, "--resources", GAME_RESOURCES, "--script", scriptFile, "--screenshot", shot,
         "--screenshot-frame", std::to_string(shotFrame)},
        data + "output.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::string log = e2e::readFile(data + "glyphfury.log");
    EXPECT_EQ(e2e::linesStartingWith(log, "HOST: showAd").size(), 2u) << "the menu came up twice:\n" << log;

    store->open(data + "settings.sqlite");
    ASSERT_TRUE(store->hasKey("bestScore")) << "the game-over screen saved";
    EXPECT_EQ(store->getIntegerForKey("bestScore", -1), 3) << "V, W and M slashed, nothing after";
    EXPECT_EQ(store->getIntegerForKey("kShowTutorial", -1), 1);
    EXPECT_EQ(store->getIntegerForKey("coin", -1), 100) << "no coin carrier came in this short run";
    EXPECT_EQ(store->getIntegerForKey("stormCount", -1), 1) << "the storm pressed in the lesson did nothing";
    EXPECT_EQ(store->getIntegerForKey("slowCount", -1), 0)
        << "the slow did nothing in the lesson, then worked in play, after the pause";
    store->close();
    EXPECT_FALSE(std::ifstream(data + "savedrun.json").good())
        << "the pause kept the run; losing it dropped it";

    // The stroke so far shows as a red trail where the finger went.
    const eng::Image image = eng::loadImageFile(shot);
    ASSERT_FALSE(image.empty()) << "no screenshot at frame " << shotFrame;
    const float scale = std::min(static_cast<float>(image.width) / kDesignWidth,
                                 static_cast<float>(image.height) / kDesignHeight);
    const float left = (static_cast<float>(image.width) - kDesignWidth * scale) * 0.5f;
    const float top = (static_cast<float>(image.height) - kDesignHeight * scale) * 0.5f;
    int drawn = 0, red = 0;
    for (const auto& [frame, at] : trail) {
        if (frame >= shotFrame) break;
        ++drawn;
        const int x = static_cast<int>(left + at.x * scale),
                  y = static_cast<int>(top + (kDesignHeight - at.y) * scale);
        if (x >= 0 && y >= 0 && x < image.width && y < image.height && isTrail(image.pixel(x, y))) ++red;
    }
    EXPECT_GT(drawn, 20);
    EXPECT_GE(red, drawn * 9 / 10) << red << " of " << drawn << " stroke points show the trail";
    std::printf("screenshot %s (%dx%d), frame %llu\n", shot.c_str(), image.width, image.height, shotFrame);
}

} // namespace
