// What touch input costs the game scene, headless with software rendering at
// 640 x 1136, every touch through the same path as play:
//
// - holdAt240Hz/R: twenty seconds of frames at 60 Hz, once with a finger resting
//   on the screen, reported 240 times a second, and once without it; the counter
//   held_over_free is the held run's time over the other's. The finger stays put
//   (R = 0) or wanders round a circle of R units every ten seconds.
// - longStroke: one stroke of N points, scribbled back and forth across the
//   screen, M points a frame; counters give the input handling of a frame
//   (median and worst) and the drawing.
// - manyFingers: N fingers go down, one after another, then lift.
//
// Enemies that spawn are taken off the board outside the timing, so that no run
// ends, and both halves of holdAt240Hz play the same frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/director/director.h"
#include "engine/store/settings_store.h"
#include "game/game_scene.h"
#include "tests/support/game_world.h"

namespace {

using com::zelbo::glyphfury::GameObject;
using com::zelbo::glyphfury::GameScene;
using Clock = std::chrono::steady_clock;
using Phase = eng::EventDispatcher::TouchPhase;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMovesPerFrame = 4; // a 240 Hz touch screen under a 60 Hz frame
constexpr int kHoldFrames = 20 * 60;
const eng::Vec2 kRest{200, 800}; // clear of the buttons

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// A run of the game scene with the lesson done.
struct Run {
    Run() : world({640, 1136}, 5, "bench_stroke_input") {
        eng::SettingsStore::getInstance()->setIntegerForKey("kShowTutorial", 1);
        eng::SettingsStore::getInstance()->setIntegerForKey("indexHero", 3);
        world.show(GameScene::createScene());
        game = world.layer<GameScene>();
    }
    ~Run() { eng::Director::getInstance()->reset(); }

    void clearEnemies() {
        if (game->getVisibleObjects().empty()) return;
        for (GameObject* object : game->getVisibleObjects())
            object->removeFromParent();
        game->setVisibleObjects({});
    }
    void touch(Phase phase, eng::Vec2 at, int id = 1) { world.engine().touch(phase, at, id); }

    testing_support::GameWorld world;
    GameScene* game = nullptr;
};

// The resting finger, with a jitter of half a unit as a held fingertip reports.
std::vector<eng::Vec2> restingFinger(int moves, float wander) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
    std::vector<eng::Vec2> points;
    for (int i = 0; i < moves; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / (10 * 240);
        points.push_back(kRest + eng::Vec2(std::cos(angle), std::sin(angle)) * wander +
                         eng::Vec2(jitter(random), jitter(random)));
    }
    return points;
}

struct HoldTimes {
    double frames = 0; // seconds for all frames
    double input = 0;  // of which the touches
};

// The frames of a twenty-second run, with or without the finger.
HoldTimes holdRun(bool held, float wander) {
    Run run;
    const std::vector<eng::Vec2> finger = restingFinger(kHoldFrames * kMovesPerFrame, wander);
    std::size_t next = 0;
    HoldTimes times;
    eng::Director* director = eng::Director::getInstance();
    for (int f = 0; f < kHoldFrames; ++f) {
        run.clearEnemies();
        const Clock::time_point start = Clock::now();
        if (held) {
            if (f == 0) run.touch(Phase::Began, finger[next++]);
            for (int k = 0; k < kMovesPerFrame && next < finger.size(); ++k)
                run.touch(Phase::Moved, finger[next++]);
            if (f + 1 == kHoldFrames) run.touch(Phase::Ended, finger.back());
        }
        const Clock::time_point inputDone = Clock::now();
        director->drawFrame(kDt);
        times.input += millis(inputDone - start) / 1000.0;
        times.frames += millis(Clock::now() - start) / 1000.0;
    }
    return times;
}

// The two runs take turns, so that both see the same load on a shared machine;
// the best of each is compared.
void holdAt240Hz(benchmark::State& state) {
    const auto wander = static_cast<float>(state.range(0));
    HoldTimes held{1e9, 1e9}, free{1e9, 1e9};
    for (auto _ : state) {
        for (int turn = 0; turn < 5; ++turn) {
            const HoldTimes f = holdRun(false, wander);
            const HoldTimes h = holdRun(true, wander);
            free.frames = std::min(free.frames, f.frames);
            held.frames = std::min(held.frames, h.frames);
            held.input = std::min(held.input, h.input);
        }
        state.SetIterationTime(held.frames);
    }
    state.counters["free_s"] = free.frames;
    state.counters["held_s"] = held.frames;
    state.counters["held_input_s"] = held.input;
    state.counters["held_over_free"] = held.frames / free.frames;
}

// Back and forth across a box of the screen, three units a point, a row lower
// after each crossing, starting again at the top.
std::vector<eng::Vec2> scribble(int points) {
    std::vector<eng::Vec2> out;
    const float left = 80, right = 560, top = 1000, bottom = 200;
    float x = left, y = top, dx = 3;
    for (int i = 0; i < points; ++i) {
        out.emplace_back(x, y);
        x += dx;
        if (x > right || x < left) {
            dx = -dx;
            x += 2 * dx;
            y -= 8;
            if (y < bottom) y = top;
        }
    }
    return out;
}

void longStroke(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto perFrame = static_cast<int>(state.range(1));
    const std::vector<eng::Vec2> stroke = scribble(count);
    std::vector<double> inputs, draws;
    for (auto _ : state) {
        Run run;
        inputs.clear();
        draws.clear();
        eng::Director* director = eng::Director::getInstance();
        std::size_t next = 0;
        while (next < stroke.size()) {
            run.clearEnemies();
            const Clock::time_point start = Clock::now();
            for (int k = 0; k < perFrame && next < stroke.size(); ++k, ++next) {
                const Phase phase = next == 0                   ? Phase::Began
                                    : next + 1 == stroke.size() ? Phase::Ended
                                                                : Phase::Moved;
                run.touch(phase, stroke[next]);
            }
            const Clock::time_point inputDone = Clock::now();
            director->drawFrame(kDt);
            inputs.push_back(millis(inputDone - start));
            draws.push_back(millis(Clock::now() - inputDone));
        }
        double total = 0;
        for (double v : inputs)
            total += v;
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["input_median_ms"] = median(inputs);
    state.counters["input_worst_ms"] = *std::max_element(inputs.begin(), inputs.end());
    state.counters["draw_median_ms"] = median(draws);
    state.counters["draw_worst_ms"] = *std::max_element(draws.begin(), draws.end());
}

void manyFingers(benchmark::State& state) {
    const auto fingers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Run run;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < fingers; ++i)
            run.touch(Phase::Began, {100.0f + static_cast<float>(i % 400), 700}, i + 1);
        for (int i = 0; i < fingers; ++i)
            run.touch(Phase::Ended, {100.0f + static_cast<float>(i % 400), 700}, i + 1);
        state.SetIterationTime(millis(Clock::now() - start) / 1000.0);
    }
}

} // namespace

BENCHMARK(holdAt240Hz)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(longStroke)
    ->Args({2000, kMovesPerFrame})
    ->Args({20000, kMovesPerFrame})
    ->Args({100000, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(manyFingers)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_MAIN();
