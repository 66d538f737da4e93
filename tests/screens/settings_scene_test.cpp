// The settings screen through its controls: reached from the menu and left by back, each
// choice stored at once, the language switching the screen's own texts, and the screen
// drawn at four screen shapes in English and German with every caption clear of its control.

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/store/settings_store.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "screens/menu_scene.h"
#include "screens/settings_scene.h"
#include "state/language_manager.h"
#include "state/lib.h"
#include "state/player_settings.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/world_box.h"

namespace screen_tests {
namespace {

using com::zelbo::glyphfury::MenuScene;
using com::zelbo::glyphfury::PlayerSettings;
using com::zelbo::glyphfury::SettingsScene;

// A language chosen by a test must not follow the next test.
struct LanguageReset {
    // The stored choice is replaced first and the texts are loaded after it, the same order the
    // tests use to choose a language.
    ~LanguageReset() {
        PlayerSettings::setLanguage("");
        LanguageManager::reload();
    }
};

using testing_support::inside;
using testing_support::worldBox;

// Holds the screen under test and its root node. Both point into the scene now shown, so a test
// must fetch them again whenever the scene is replaced.
class SettingsTest : public ScreenTest {
protected:
    explicit SettingsTest(eng::Size frame = {640, 1136}) : ScreenTest(frame) {}

    // Builds a new settings screen at each call, so a second call in a test shows what a player
    // would find on coming back. Pointers taken from the earlier screen must not be used
    // afterwards.
    void open() {
        world.show(SettingsScene::createScene());
        settings = world.layer<SettingsScene>();
        ASSERT_NE(settings, nullptr);
        root = settings->getRootNode();
        ASSERT_NE(root, nullptr);
    }
    std::string textOf(const std::string& name) const {
        // A cast of a null node is null as well, so a missing node and one of another type both
        // give the marker text, which then shows up in the failed comparison.
        auto* text = dynamic_cast<eng::Text*>(find(root, name));
        return text ? text->getString() : "(missing " + name + ")";
    }
    std::string valueOf(const std::string& setting) const {
        // The value label has the same name in each pill, so it is searched inside the button of
        // its own setting.
        auto* text = dynamic_cast<eng::Text*>(find(find(root, "btn" + setting), "textValue"));
        return text ? text->getString() : "(missing)";
    }
    // The store as the next launch reads it.
    int storedAfterRestart(const char* key) {
        // Closing and opening again makes the store read its file instead of answering from
        // memory. The path is taken before closing, and the default of -1 tells a missing key from
        // a stored 0.
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        const std::string path = store->getPath();
        store->close();
        store->open(path);
        return store->getIntegerForKey(key, -1);
    }

    // Members of this class are destroyed before the base class, so the language is reset while
    // the world, and with it the store, still exists.
    LanguageReset languageReset;
    SettingsScene* settings = nullptr;
    eng::Node* root = nullptr;
};

TEST_F(SettingsTest, TheMenuOpensTheSettingsAndBackReturnsToIt) {
    world.show(MenuScene::createScene());
    tap(find(world.layer<MenuScene>()->getRootNode(), "btnSettings"));
    // The change of scene takes time, so the new layer is looked up after the world has advanced.
    world.engine().advance(0.6f);
    ASSERT_NE(world.layer<SettingsScene>(), nullptr);
    // The menu's nodes are no longer the ones on screen, so the root is taken from the new layer.
    root = world.layer<SettingsScene>()->getRootNode();
    // Without this the click that opened the settings could be counted along with that of the back
    // button.
    world.clearSounds();
    tap(find(root, "btnBack"));
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 1);
    world.engine().advance(0.6f);
    EXPECT_NE(world.layer<MenuScene>(), nullptr);

    open();
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(0.6f);
    EXPECT_NE(world.layer<MenuScene>(), nullptr) << "the back key leaves the settings too";
}

// Each pill moves to its next choice, shows it, and the store has it at once.
TEST_F(SettingsTest, EachChoiceMovesOnShowsItselfAndIsStoredAtOnce) {
    // The two lists run in step: entry k is the number stored and the text shown after tap k + 1.
    struct Case {
        const char* setting;
        const char* key;
        std::vector<int> stored;
        std::vector<std::string> shown;
    };
    // The expected values start from the defaults of a new store and follow the taps. Speed, for
    // example, gives 85, 70 and then 100. Changing a default or the order of the choices means
    // changing these lists.
    const Case cases[] = {
        {"TrailWidth", PlayerSettings::kTrailWidthKey, {2, 0, 1}, {"Bold", "Thin", "Normal"}},
        {"TrailColour",
         PlayerSettings::kTrailColourKey,
         {1, 2, 3, 0},
         {"White", "Yellow", "Outlined", "Red"}},
        {"Speed", PlayerSettings::kSpeedKey, {85, 70, 100}, {"85 %", "70 %", "100 %"}},
        {"Effects",
         PlayerSettings::kEffectsVolumeKey,
         {0, 25, 50, 75, 100},
         {"0 %", "25 %", "50 %", "75 %", "100 %"}},
        {"Music", PlayerSettings::kMusicVolumeKey, {0, 25}, {"0 %", "25 %"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        for (std::size_t k = 0; k < c.stored.size(); ++k) {
            // A new screen for each tap, so the second and later taps must go on from the stored
            // choice and not from something the old screen remembered.
            open();
            tap(find(root, "btn" + std::string(c.setting)));
            EXPECT_EQ(valueOf(c.setting), c.shown[k]);
            EXPECT_EQ(storedAfterRestart(c.key), c.stored[k]);
        }
    }
}

TEST_F(SettingsTest, TheTogglesShowAndSwitchTheirSettings) {
    open();
    for (const char* name : {"chLeftHanded", "chClearEnemies"})
        EXPECT_FALSE(dynamic_cast<eng::CheckBox*>(find(root, name))->isSelected()) << name;
    EXPECT_TRUE(dynamic_cast<eng::CheckBox*>(find(root, "chSound"))->isSelected());

    tap(find(root, "chLeftHanded"));
    tap(find(root, "chClearEnemies"));
    EXPECT_TRUE(PlayerSettings::leftHanded());
    EXPECT_TRUE(PlayerSettings::clearEnemies());
    // Read back from the reopened store, where a switch that is on is held as 1.
    EXPECT_EQ(storedAfterRestart(PlayerSettings::kLeftHandedKey), 1);
    tap(find(root, "chLeftHanded"));
    EXPECT_FALSE(PlayerSettings::leftHanded());

    // Music has to be playing first, or the check that switching off stops it would prove nothing.
    Lib::shared()->playMusic("sounds/background.mp3");
    world.clearSounds();
    tap(find(root, "chSound"));
    EXPECT_FALSE(Lib::shared()->isSoundEnable());
    EXPECT_FALSE(eng::Audio::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 0) << "switching off is silent";
    // Switching on must also bring the music back, without another call to playMusic.
    tap(find(root, "chSound"));
    EXPECT_TRUE(Lib::shared()->isSoundEnable());
    EXPECT_TRUE(eng::Audio::getInstance()->isBackgroundMusicPlaying());

    // chClearEnemies was switched on above and not touched since, so a newly built screen must
    // show it selected.
    open();
    EXPECT_TRUE(dynamic_cast<eng::CheckBox*>(find(root, "chClearEnemies"))->isSelected())
        << "a new screen shows what is stored";
}

TEST_F(SettingsTest, TheVolumesChangeWhatPlaysAtOnce) {
    open();
    Lib::shared()->playMusic("sounds/background.mp3");
    std::vector<float> gains;
    // The observer writes into a local list, so it has to be removed before the test ends. The
    // checks in between do not return early, so the removal is reached even when one fails.
    eng::Audio::getInstance()->setObserver([&gains](const eng::AudioEvent& event) {
        if (event.kind == eng::AudioEvent::Kind::PlayEffect) gains.push_back(event.gain);
    });
    tap(find(root, "btnMusic"));
    EXPECT_FLOAT_EQ(eng::Audio::getInstance()->getBackgroundMusicVolume(), 0.0f)
        << "the music playing is muted";
    tap(find(root, "btnMusic"));
    // The second tap sets 25 %, which scales the gain of 0.3 to 0.075; the setting multiplies the
    // gain and does not replace it.
    EXPECT_FLOAT_EQ(eng::Audio::getInstance()->getBackgroundMusicVolume(), 0.3f * 0.25f);
    // The two music taps have left two clicks at 1.0. The first tap here clicks at 1.0 and plays
    // its sample at 0.0; the second clicks at 0.0, as the effects are now muted, and plays its
    // sample at 0.25.
    tap(find(root, "btnEffects"));
    tap(find(root, "btnEffects"));
    eng::Audio::getInstance()->setObserver(nullptr);
    // Each tap's click, then the sample at the new volume.
    EXPECT_EQ(gains, (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.25f}));
}

TEST_F(SettingsTest, AChangeOfSpeedShowsTheBestOfThatSpeed) {
    eng::SettingsStore::getInstance()->setIntegerForKey("bestScore", 40);
    eng::SettingsStore::getInstance()->setIntegerForKey("bestScore85", 9);
    // Called after both scores are in the store, so that the values held in memory start from
    // them.
    global()->setValues();
    open();
    tap(find(root, "btnSpeed"));
    EXPECT_EQ(global()->bestScore, 9);
    tap(find(root, "btnSpeed"));
    // Nothing is stored for the third speed, so the best must fall to 0 and not keep the 9 of the
    // speed before.
    EXPECT_EQ(global()->bestScore, 0);
    tap(find(root, "btnSpeed"));
    EXPECT_EQ(global()->bestScore, 40);
}

TEST_F(SettingsTest, TheLanguageSwitchesEveryTextAtOnce) {
    open();
    EXPECT_EQ(valueOf("Language"), "English");
    EXPECT_EQ(textOf("textTitle"), "Settings");
    // The steps follow the order in which the pill moves on from English, ending at English again.
    const struct {
        const char* code;
        const char* name;
        const char* title;
        const char* speed;
    } steps[] = {{"fr", "Français", "Réglages", "Vitesse du jeu"},
                 {"de", "Deutsch", "Einstellungen", "Spieltempo"},
                 {"es", "Español", "Ajustes", "Velocidad"},
                 {"en", "English", "Settings", "Game speed"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.code);
        tap(find(root, "btnLanguage"));
        world.engine().step();
        // The screen may be replaced when the language changes, so the layer and root are fetched
        // again before anything is read from them.
        settings = world.layer<SettingsScene>();
        ASSERT_NE(settings, nullptr);
        root = settings->getRootNode();
        EXPECT_EQ(valueOf("Language"), step.name);
        EXPECT_EQ(textOf("textTitle"), step.title);
        EXPECT_EQ(textOf("textSpeed"), step.speed);
        EXPECT_EQ(PlayerSettings::language(), step.code);
    }
    // A fifth tap starts the round again and chooses French, which the text read after the menu is
    // shown must be in.
    tap(find(root, "btnLanguage"));
    world.show(MenuScene::createScene());
    EXPECT_EQ(LanguageManager::getString("video_money"), "Pièces gratuites")
        << "the other screens read the new language too";
}

struct Shot {
    eng::Size frame;
    const char* language;
};

class SettingsShapes : public SettingsTest, public ::testing::WithParamInterface<Shot> {
protected:
    SettingsShapes() : SettingsTest(GetParam().frame) {}
};

// The rows must read at every shape: inside the screen, each caption clear of its control and
// on its plate, each choice inside its pill, in the longest of the languages as in English.
TEST_P(SettingsShapes, EveryRowReadsAtThisShape) {
    // The language is chosen and its texts loaded before the screen is built; the fixture's reset
    // undoes this after each shape.
    PlayerSettings::setLanguage(GetParam().language);
    LanguageManager::reload();
    PlayerSettings::setTrailColour(com::zelbo::glyphfury::TrailColour::Outline);
    PlayerSettings::setClearEnemies(true);
    open();
    world.engine().advance(0.3f);
    const eng::Size frame = GetParam().frame;
    world.saveScreenshot(std::string("settings_") + GetParam().language + "_" +
                         std::to_string(static_cast<int>(frame.width)) + "x" +
                         std::to_string(static_cast<int>(frame.height)));

    const eng::Director* director = eng::Director::getInstance();
    const eng::Rect screen{director->getVisibleOrigin(), director->getVisibleSize()};
    // Each name is the shared ending of a row's nodes: Speed stands for rowSpeed, textSpeed and
    // btnSpeed.
    const char* const settingNames[] = {"TrailWidth", "TrailColour", "LeftHanded", "ClearEnemies", "Speed",
                                        "Language",   "Sound",       "Effects",    "Music"};
    std::vector<eng::Rect> rows;
    for (const char* setting : settingNames) {
        SCOPED_TRACE(setting);
        eng::Node* row = find(root, std::string("row") + setting);
        ASSERT_NE(row, nullptr);
        const eng::Rect rowBox = worldBox(row);
        EXPECT_TRUE(inside(rowBox, screen));
        // Comparing with the rows already seen covers each pair once, 36 pairs for the nine rows.
        for (const eng::Rect& other : rows)
            EXPECT_FALSE(rowBox.intersectsRect(other)) << "rows overlap";
        rows.push_back(rowBox);

        eng::Node* caption = find(row, std::string("text") + setting);
        ASSERT_NE(caption, nullptr);
        eng::Node* control = find(row, std::string("btn") + setting);
        // Pills are named with btn and switches with ch, so LeftHanded is found as chLeftHanded at
        // the second try.
        if (!control) control = find(row, std::string("ch") + setting);
        ASSERT_NE(control, nullptr);
        const eng::Rect captionBox = worldBox(caption);
        EXPECT_TRUE(inside(captionBox, rowBox)) << dynamic_cast<eng::Text*>(caption)->getString();
        // The comparison is strict: a caption that ends exactly where its control begins fails
        // too.
        EXPECT_LT(captionBox.getMaxX(), worldBox(control).getMinX())
            << "\"" << dynamic_cast<eng::Text*>(caption)->getString() << "\" runs into its control";
        // A switch has no value text, so this check is passed over for it.
        if (eng::Node* value = find(control, "textValue")) {
            EXPECT_TRUE(inside(worldBox(value), worldBox(control)))
                << "\"" << dynamic_cast<eng::Text*>(value)->getString() << "\" spills off its pill";
        }
    }
    const eng::Rect back = worldBox(find(root, "btnBack"));
    EXPECT_TRUE(inside(back, screen));
    for (const eng::Rect& row : rows)
        EXPECT_FALSE(back.intersectsRect(row)) << "a row covers the back button";
    EXPECT_TRUE(inside(worldBox(find(root, "textTitle")), screen));
}

const Shot shots[] = {{{640, 960}, "en"},  {{640, 1136}, "en"}, {{640, 1386}, "en"}, {{1536, 2048}, "en"},
                      {{640, 960}, "de"},  {{640, 1136}, "de"}, {{640, 1386}, "de"}, {{1536, 2048}, "de"},
                      {{640, 1136}, "fr"}, {{640, 1136}, "es"}};

// The names come out like de_640x960. They must be unique and hold nothing but letters, digits and
// underscores, or the test framework rejects them.
INSTANTIATE_TEST_SUITE_P(Shapes, SettingsShapes, ::testing::ValuesIn(shots), [](const auto& shot) {
    return std::string(shot.param.language) + "_" + std::to_string(static_cast<int>(shot.param.frame.width)) +
           "x" + std::to_string(static_cast<int>(shot.param.frame.height));
});

} // namespace
} // namespace screen_tests
