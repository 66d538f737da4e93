// The frame in which one stroke slashes many enemies, against the plain frames
// before it, headless with software rendering at 640 x 1136. Arguments: enemies
// standing on screen, and how many of them show the stroke's symbol.
//
// Counters, in milliseconds: the stroke-end frame (its input, with the recognition
// and the slashes, then the director's frame) and the median plain frame; the
// update of the stroke-end frame with its input (the frame up to its drawing) and
// the median plain update; the stroke's input alone; and the ratio of stroke-end frame to plain frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "app/demo_player.h"
#include "bench/support/frame_timing.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "state/lib.h"
#include "tests/support/game_world.h"

namespace {

using bench_support::Clock;
using bench_support::DrawProbe;
using bench_support::median;
using bench_support::millis;
using com::zelbo::glyphfury::DemoPlayer;
using com::zelbo::glyphfury::Enemy;
using com::zelbo::glyphfury::GameObject;
using com::zelbo::glyphfury::GameScene;
using Phase = eng::EventDispatcher::TouchPhase;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPlainFrames = 15;
const char* const kOthers[] = {"Caret", "W", "M", "Horizontal", "Custom1", "Custom2"};

// `count` enemies standing still on a grid around the hero (the screen's centre), nearest cells first, far
// enough apart that their bodies do not touch and out of the hero's reach; `slashed`
// of them, spread through the list, show a V.
void placeEnemies(GameScene* game, int count, int slashed) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 hero(visible.width / 2, visible.height / 2);
    std::vector<eng::Vec2> cells;
    for (int i = -30; i <= 30; ++i) {
        for (int j = -30; j <= 30; ++j) {
            const eng::Vec2 at = hero + eng::Vec2(static_cast<float>(i), static_cast<float>(j)) * 130.0f;
            if (at.distance(hero) > 300.0f) cells.push_back(at);
        }
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [&](eng::Vec2 a, eng::Vec2 b) { return a.distance(hero) < b.distance(hero); });
    eng::RefVector<GameObject> listed = game->getVisibleObjects();
    const int every = std::max(1, count / std::max(1, slashed));
    for (int i = 0; i < count && i < static_cast<int>(cells.size()); ++i) {
        const bool target = i % every == 0 && i / every < slashed;
        Enemy* enemy = Enemy::create({target ? "V" : kOthers[i % 6]}, i % 4, 1);
        if (!enemy) continue;
        enemy->setPosition(cells[static_cast<std::size_t>(i)]);
        enemy->runNormalAnimation();
        listed.pushBack(enemy);
        game->addChild(enemy, 2);
    }
    game->setVisibleObjects(listed);
}

void strokeSlashingMany(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const int slashed = static_cast<int>(state.range(1));
    std::vector<double> endFrames, plainFrames, endUpdates, plainUpdates, endInputs;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::GameWorld world({640, 1136}, 11, "bench_slash");
        eng::SettingsStore::getInstance()->setIntegerForKey("kShowTutorial", 1);
        world.show(GameScene::createScene());
        GameScene* game = world.layer<GameScene>();
        // As the program has done long before a run's first stroke (after its first frame).
        Lib::shared()->preloadEffect("sounds/slashed.wav");
        DrawProbe* probe = DrawProbe::create();
        eng::Director::getInstance()->getRunningScene()->addChild(probe, -1000);
        placeEnemies(game, enemies, slashed);
        eng::Director* director = eng::Director::getInstance();
        director->drawFrame(kDt);

        DemoPlayer hand(3u);
        const std::vector<DemoPlayer::Input> stroke = hand.traceStroke(hand.drawStroke("V", {320, 500}, 240));
        for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
            world.engine().touch(i == 0 ? Phase::Began : Phase::Moved, stroke[i].world);
        }
        for (int f = 0; f < kPlainFrames; ++f) {
            const Clock::time_point start = Clock::now();
            director->drawFrame(kDt);
            plainFrames.push_back(millis(Clock::now() - start));
            plainUpdates.push_back(millis(probe->drawnAt - start));
        }
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        world.engine().touch(Phase::Ended, stroke.back().world);
        const Clock::time_point inputDone = Clock::now();
        director->drawFrame(kDt);
        const Clock::time_point end = Clock::now();

        state.PauseTiming();
        endFrames.push_back(millis(end - start));
        endUpdates.push_back(millis(probe->drawnAt - start));
        endInputs.push_back(millis(inputDone - start));
        const auto left = static_cast<int>(game->getVisibleObjects().size());
        director->reset();
        state.ResumeTiming();
        if (left != enemies - slashed) {
            state.SkipWithError(("the stroke left " + std::to_string(left) + " enemies").c_str());
            return;
        }
    }
    state.counters["end_frame_median_ms"] = median(endFrames);
    state.counters["end_frame_worst_ms"] = *std::max_element(endFrames.begin(), endFrames.end());
    state.counters["plain_frame_median_ms"] = median(plainFrames);
    state.counters["end_update_median_ms"] = median(endUpdates);
    state.counters["end_update_worst_ms"] = *std::max_element(endUpdates.begin(), endUpdates.end());
    state.counters["end_input_median_ms"] = median(endInputs);
    state.counters["plain_update_median_ms"] = median(plainUpdates);
    state.counters["end_to_plain_frame"] = median(endFrames) / median(plainFrames);
}

} // namespace

BENCHMARK(strokeSlashingMany)->Args({20, 5})->Args({2000, 300})->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK_MAIN();
