// The window the launch opens, as the desktop shows it. A real window on SDL's off-screen
// display: the libraries SDL loads for it leak under the sanitizer build, out of our reach,
// so this program carries the "window" label with the real-window test.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"

namespace {
using com::zelbo::glyphfury::GameApplication;

// Mended: the window was titled "My Game", and the task bar showed that.
TEST(WindowTitle, TheWindowTheLaunchOpensCarriesTheGamesName) {
    testing_support::HeadlessEngine engine{{640, 1136}};
    testing_support::FreshState state{"window_title"};
    eng::Director::getInstance()->setView(nullptr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    eng::BackendConfig config;
    config.width = 320;
    config.height = 568;
    config.vsync = false;
    eng::View::setDefaultConfig(config);
    GameApplication application;
    application.launch();
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(eng::Director::getInstance()->getView(), nullptr);
    std::vector<std::string> titles;
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) titles.emplace_back(SDL_GetWindowTitle(window));
    }
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Glyph Fury"), titles.end())
        << testing::PrintToString(titles);
}

} // namespace
