// Frame cost of a busy run at 640 x 1136, drawn by the software device (headless) and,
// with the argument gl:1, by SDL's OpenGL renderer in a window (Mesa under xvfb-run
// stands in for a GPU; skipped without a display): twenty
// enemies on screen, falling decorations, coin carriers, a stroke every half
// second drawn through the touch path, and one energy volley. Every frame is timed
// as the program runs it: its input (touches, and with a stroke's last one the
// recognition and the slashes), then the director's frame, whose update a probe
// node drawn first in the scene splits from the drawing.
//
// Counters, in milliseconds: median and worst of the frame, of the update with its
// input, of the update alone, of the input and of the drawing; and how much slower
// the frame in which a stroke ends is than the frames around it (the worst stroke
// and the mean over all strokes).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <vector>

#include "actors/enemy.h"
#include "app/demo_player.h"
#include "engine/base/ref_ptr.h"
#include "engine/director/director.h"
#include "engine/render/software_render_device.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"
#include "tests/support/game_world.h"

namespace {

using com::zelbo::glyphfury::DemoPlayer;
using com::zelbo::glyphfury::Enemy;
using com::zelbo::glyphfury::GameObject;
using com::zelbo::glyphfury::GameScene;
using Clock = std::chrono::steady_clock;
using Phase = eng::EventDispatcher::TouchPhase;

constexpr int kRingEnemies = 20;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 1200;
constexpr int kStrokeEvery = 30;
constexpr int kNeighbours = 3; // frames on each side of a stroke's end
// A weapon that meets an enemy empties the list of enemies in play, so enemies still
// walking can no longer be slashed: the volley comes near the end, when the frames
// after it are still measured but no walker can reach the hero yet.
constexpr int kVolleyFrame = kWarmUpFrames + kMeasuredFrames - 150;
constexpr float kDt = 1.0f / 60.0f;
const char* const kSymbols[] = {"V", "Caret", "W", "M", "Horizontal", "Custom1", "Custom2"};

// Drawn before everything else in the scene: the moment the frame starts drawing.
class DrawProbe : public eng::Node {
public:
    static DrawProbe* create() {
        auto* probe = new DrawProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void draw(eng::Renderer&, const eng::AffineTransform&, std::uint8_t) override { drawnAt = Clock::now(); }
    Clock::time_point drawnAt;
};

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

eng::Vec2 worldPosition(const eng::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// Twenty enemies standing in a ring around the hero, every fourth a coin carrier,
// topped up after every stroke.
class Ring {
public:
    explicit Ring(GameScene* game) : _game(game), _slots(kRingEnemies) {}
    void fill() {
        const eng::Vec2 hero = worldPosition(_game->getPlayer());
        for (int i = 0; i < kRingEnemies; ++i) {
            eng::RefPtr<Enemy>& enemy = _slots[static_cast<std::size_t>(i)];
            if (enemy && enemy->getParent() && enemy->getName() != "moved") continue;
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRingEnemies;
            const float radius = 270.0f + 120.0f * static_cast<float>(i % 3) / 2.0f;
            const int type = i % 4 == 0 ? 2 : 1;
            enemy = Enemy::create({kSymbols[(i + _refills) % 7]}, i % 4, type);
            if (!enemy) continue;
            enemy->setPosition(hero + eng::Vec2(std::cos(angle), std::sin(angle)) * radius);
            enemy->runNormalAnimation();
            eng::RefVector<GameObject> listed = _game->getVisibleObjects();
            listed.pushBack(enemy.get());
            _game->setVisibleObjects(listed);
            _game->addChild(enemy.get(), 2);
            ++_refills;
        }
    }

    bool holds(const Enemy* enemy) const {
        return std::any_of(_slots.begin(), _slots.end(),
                           [&](const auto& slot) { return slot.get() == enemy; });
    }

private:
    GameScene* _game;
    std::vector<eng::RefPtr<Enemy>> _slots; // held, so that a slashed one can be told apart
    int _refills = 0;
};

// The symbol of the walking enemy nearest the hero; with none walking, a ring
// enemy's, in turn.
std::string mostPressing(GameScene* game, const Ring& ring, int turn) {
    const eng::Vec2 hero = worldPosition(game->getPlayer());
    std::string symbol = kSymbols[turn % 7];
    float best = 1e9f;
    for (GameObject* object : game->getVisibleObjects()) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (!enemy || !enemy->getParent() || enemy->getName() == "moved" || ring.holds(enemy)) continue;
        const float distance = worldPosition(enemy).distance(hero);
        if (distance < best) {
            best = distance;
            symbol = enemy->getName();
        }
    }
    return symbol;
}

void busyRun(benchmark::State& state) {
    const bool openGl = state.range(0) != 0;
    if (openGl) {
        if (!std::getenv("DISPLAY")) {
            state.SkipWithError("no display for OpenGL: run under xvfb-run");
            return;
        }
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
    }
    for (auto _ : state) {
        testing_support::GameWorld world({640, 1136}, 11, "bench_demo",
                                         openGl ? testing_support::Drawing::Window
                                                : testing_support::Drawing::Headless);
        eng::View* view = world.engine().view();
        if (!view ||
            openGl == (dynamic_cast<eng::SoftwareRenderDevice*>(&view->getBackend().device()) != nullptr)) {
            state.SkipWithError("no such renderer here");
            break;
        }
        eng::SettingsStore::getInstance()->setIntegerForKey("kShowTutorial", 1);
        eng::SettingsStore::getInstance()->setIntegerForKey("indexHero", 3);
        world.show(GameScene::createScene());
        GameScene* game = world.layer<GameScene>();
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        DrawProbe* probe = DrawProbe::create();
        scene->addChild(probe, -1000);
        Ring ring(game);
        DemoPlayer hand(3u);

        std::vector<DemoPlayer::Input> stroke;
        std::size_t next = 0;
        int strokeStart = 0;
        bool volley = false;
        std::vector<double> frames, updates, inputs, steps, draws;
        std::vector<int> strokeEnds;
        eng::Director* director = eng::Director::getInstance();
        for (int f = 0; f < kWarmUpFrames + kMeasuredFrames; ++f) {
            if (world.layer<GameScene>() != game) {
                state.SkipWithError("the run ended: an enemy reached the hero");
                break;
            }
            // The scenario, outside the timing: top up the ring, plan the next stroke.
            if (next >= stroke.size() && f % kStrokeEvery == 0) {
                ring.fill();
                stroke = hand.traceStroke(
                    hand.drawStroke(mostPressing(game, ring, f / kStrokeEvery), {300, 560}, 240));
                next = 0;
                strokeStart = f;
            }
            eng::Button* energy = game->getEnergyButton();
            const bool pressEnergy = !volley && f >= kVolleyFrame && energy && energy->isEnabled();

            const Clock::time_point start = Clock::now();
            bool ended = false;
            while (next < stroke.size() && strokeStart + stroke[next].frame <= f) {
                const DemoPlayer::Input& input = stroke[next++];
                const Phase phase = input.kind == DemoPlayer::Input::Kind::Down   ? Phase::Began
                                    : input.kind == DemoPlayer::Input::Kind::Move ? Phase::Moved
                                                                                  : Phase::Ended;
                world.engine().touch(phase, input.world);
                ended = ended || phase == Phase::Ended;
            }
            if (pressEnergy) {
                const eng::Size size = energy->getContentSize();
                world.engine().tap(energy->convertToWorldSpace({size.width / 2, size.height / 2}), 2);
                volley = true;
            }
            const Clock::time_point inputDone = Clock::now();
            director->drawFrame(kDt);
            const Clock::time_point end = Clock::now();

            if (f < kWarmUpFrames) continue;
            frames.push_back(millis(end - start));
            updates.push_back(millis(probe->drawnAt - start));
            inputs.push_back(millis(inputDone - start));
            steps.push_back(millis(probe->drawnAt - inputDone));
            draws.push_back(millis(end - probe->drawnAt));
            if (ended) strokeEnds.push_back(static_cast<int>(frames.size()) - 1);
        }
        if (frames.empty()) continue;

        double worstExcess = 0, meanExcess = 0;
        int counted = 0;
        for (int at : strokeEnds) {
            std::vector<double> around;
            for (int k = at - kNeighbours; k <= at + kNeighbours; ++k) {
                if (k != at && k >= 0 && k < static_cast<int>(frames.size()))
                    around.push_back(frames[static_cast<std::size_t>(k)]);
            }
            if (around.empty()) continue;
            const double excess = frames[static_cast<std::size_t>(at)] - median(around);
            worstExcess = std::max(worstExcess, excess);
            meanExcess += excess;
            ++counted;
        }
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0) / 1000.0);
        const auto report = [&state](const std::string& name, const std::vector<double>& values) {
            state.counters[name + "_median_ms"] = median(values);
            state.counters[name + "_worst_ms"] = *std::max_element(values.begin(), values.end());
        };
        report("frame", frames);
        report("update", updates);
        report("update_alone", steps);
        report("input", inputs);
        report("draw", draws);
        state.counters["strokes"] = counted;
        state.counters["stroke_end_excess_worst_ms"] = worstExcess;
        state.counters["stroke_end_excess_mean_ms"] = counted ? meanExcess / counted : 0.0;
        state.counters["energy_volley"] = volley ? 1 : 0;
        state.counters["enemies_listed_at_end"] = static_cast<double>(game->getVisibleObjects().size());
        eng::Director::getInstance()->reset();
    }
}

} // namespace

BENCHMARK(busyRun)
    ->ArgName("gl")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_MAIN();
