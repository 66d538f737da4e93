#pragma once
// The built-in player of attract mode and soak runs. Every frame it looks at the
// running screen and acts as a person would, only through touches handed to the
// application's input path: it waits out the splash, presses play on the menu,
// draws the symbol of the most pressing enemy with a hand-like wobble, presses an
// item button now and then and the energy button once it lights up, and after a
// game over plays again or goes home. It reads the scene but never changes it.
//
// Its randomness is its own: the game's generator is left alone, so the enemies of
// a demo run are the ones the game would make for anybody. Its runs are not kept for
// a later launch: the run the player left saved stays as it was.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace eng {
class Node;
class Scene;
} // namespace eng

namespace com::zelbo::glyphfury {

class GameScene;

class DemoPlayer {
public:
    explicit DemoPlayer(std::uint32_t seed);
    ~DemoPlayer();
    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    // Acts once per frame from the next frame on, until stop() or destruction.
    void start();
    void stop();
    // One frame's look and act (what start() runs every frame).
    void step();

    // A hand-drawn stroke of a symbol in world units, in drawing order: the symbol's
    // depicted path fitted into a box of `size` around `centre`, turned and stretched
    // a little, with a wobble. Empty for a name without a symbol.
    std::vector<eng::Vec2> drawStroke(const std::string& symbol, eng::Vec2 centre, float size);

    // One touch of the finger in a plan of touches.
    struct Input {
        int frame = 0; // frames after the plan starts
        enum class Kind { Down, Move, Up } kind = Kind::Down;
        eng::Vec2 world;
    };
    // The touches that trace a stroke at a hand's uneven pace, a few moves per frame.
    std::vector<Input> traceStroke(const std::vector<eng::Vec2>& points);

    // What the player has done so far, for logs and tests.
    struct Counts {
        int strokes = 0;
        int taps = 0;
        int runs = 0;
    };
    const Counts& counts() const { return _counts; }

private:
    enum class Screen { None, Changing, Splash, Menu, Game, GameOver, Other };
    void noticeScreen(eng::Scene* running);
    void playRun(GameScene* game);
    void tap(eng::Node* target);
    void planStroke(GameScene* game, const std::string& symbol);
    void feedPlan();
    void send(Input::Kind kind, eng::Vec2 world);
    float uniform(float low, float high);
    int uniformInt(int low, int high);
    bool chance(float probability);

    std::mt19937 _random;
    bool _started = false;
    // The screen last seen; the pointer is only compared, never followed.
    const eng::Scene* _scene = nullptr;
    Screen _screen = Screen::None;
    int _screenFrames = 0; // frames the current screen has been up
    int _waitFrames = 0;   // frames of thought before the next act
    std::vector<Input> _plan;
    std::size_t _planPosition = 0;
    int _planFrame = 0;
    int _pauseAfterPlan = 0;
    eng::Vec2 _fingerAt;
    bool _fingerDown = false;
    int _itemCooldown = 0; // frames until an item may be pressed again
    int _attention = 0;    // the score from which this run's player tires
    Counts _counts;
};

} // namespace com::zelbo::glyphfury
