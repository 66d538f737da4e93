#pragma once
// The game's application object: the launch (social service, window, frame rate,
// design resolution and resource folders, game-service sign-in and the first
// full-screen ad, the random seed, the splash, and the sound preloads once the
// first frame is shown), and saving the game state on going to the background and
// at teardown.

#include "engine/app/application.h"

namespace com::zelbo::glyphfury {

class GameApplication : public eng::Application {
public:
    // The desktop shows it in the task bar.
    static constexpr const char* kWindowTitle = "Glyph Fury";
    static constexpr double kFrameInterval = 1.0 / 60.0;

    GameApplication() = default;
    // Saves the game state once more.
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    // Stops the loop, then saves; the run itself goes on when the game returns.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace com::zelbo::glyphfury
