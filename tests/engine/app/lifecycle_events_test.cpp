// The application's lifecycle as events: whatever listens hears the application go to
// the background and come back, once each, after the game's own lifecycle call.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;

// Points at the running test's heard list and is null between tests. The app's overrides write
// through it, since JournalApp has no link to the fixture.
std::vector<std::string>* journal = nullptr;

// Writes the game's own lifecycle calls into the same list as the event listeners, so that the
// order between a call and its event can be compared.
class JournalApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { journal->push_back("game: background"); }
    void applicationWillEnterForeground() override { journal->push_back("game: foreground"); }
};

class LifecycleEvents : public core_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        journal = &heard;
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        for (const char* name : {Application::kDidEnterBackgroundEvent,
                                 Application::kWillEnterForegroundEvent, Application::kWillTerminateEvent}) {
            // The listeners capture this, and the dispatcher is reached through the Director's
            // single instance rather than owned by the fixture, so TearDown has to remove them
            // before the fixture goes. Each one records the event's name as it arrives.
            dispatcher->addCustomEventListener(
                name, [this](EventCustom* e) { heard.push_back(e->getEventName()); });
        }
    }
    void TearDown() override {
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        journal = nullptr;
    }
    // Sets nothing but the kind, the one field a change of focus needs here.
    static InputEvent focus(InputEvent::Kind kind) {
        InputEvent event;
        event.kind = kind;
        return event;
    }
    std::vector<std::string> heard;
};

TEST_F(LifecycleEvents, LosingAndRegainingFocusAreHeardOnceEachAfterTheGame) {
    JournalApp app;
    // Each change is sent twice, as a platform may report both a lost focus and a minimised
    // window. The repeat must add neither a game call nor an event, which leaves four entries for
    // four inputs.
    app.handleInput(focus(InputEvent::Kind::FocusLost));
    app.handleInput(focus(InputEvent::Kind::FocusLost));
    app.handleInput(focus(InputEvent::Kind::FocusGained));
    app.handleInput(focus(InputEvent::Kind::FocusGained));
    EXPECT_EQ(heard, (std::vector<std::string>{"game: background", Application::kDidEnterBackgroundEvent,
                                               "game: foreground", Application::kWillEnterForegroundEvent}));
}

TEST_F(LifecycleEvents, TheEndOfTheLoopIsHeardOnce) {
    JournalApp app;
    // The end is requested before the loop starts, so run comes back instead of looping. It
    // returns 0, and the list holds the terminate event alone: no background call or event goes
    // with it.
    Director::getInstance()->end();
    Application::RunOptions options;
    options.fixedStep = true;
    EXPECT_EQ(app.run(options), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{Application::kWillTerminateEvent}));
}

} // namespace
