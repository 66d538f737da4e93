// The player's settings as stored, and where the store-level ones take effect: the volumes
// at the audio layer, the language choice over the device's, the best score per speed.
#include "state/player_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/store/settings_store.h"
#include "state/global.h"
#include "state/language_manager.h"
#include "state/lib.h"
#include "tests/support/fresh_state.h"

namespace {
using com::zelbo::glyphfury::Global;
using com::zelbo::glyphfury::PlayerSettings;
using com::zelbo::glyphfury::TrailColour;
using com::zelbo::glyphfury::TrailWidth;
using Kind = eng::AudioEvent::Kind;

// The store is opened empty by state for each test, so a setting reads as its default until the
// test writes it.
class PlayerSettingsTest : public testing::Test {
protected:
    eng::SettingsStore* store() const { return eng::SettingsStore::getInstance(); }
    testing_support::FreshState state{"player_settings"};
};

TEST_F(PlayerSettingsTest, AnEmptyStorePlaysAsTheGameAlwaysDid) {
    EXPECT_EQ(PlayerSettings::trailWidth(), TrailWidth::Normal);
    EXPECT_EQ(PlayerSettings::trailColour(), TrailColour::Red);
    EXPECT_FALSE(PlayerSettings::leftHanded());
    EXPECT_FALSE(PlayerSettings::clearEnemies());
    EXPECT_EQ(PlayerSettings::speedPercent(), 100);
    EXPECT_FLOAT_EQ(PlayerSettings::pace(), 1.0f);
    EXPECT_EQ(PlayerSettings::language(), "");
    EXPECT_EQ(PlayerSettings::effectsVolume(), 100);
    EXPECT_EQ(PlayerSettings::musicVolume(), 100);
}

// A hand-edited or damaged store: every value outside its choices reads as the default.
TEST_F(PlayerSettingsTest, StoredValuesOutsideTheChoicesReadAsTheDefault) {
    struct Case {
        const char* key;
        int stored;
    };
    // The integers are written straight to the store, past the setters. They include values inside
    // a plausible range that are still no choice, such as speed 50 or effects volume 30, and ones
    // just past an end, such as music volume 101. The language key gets a number where a text
    // belongs.
    const Case cases[] = {{PlayerSettings::kTrailWidthKey, 3},     {PlayerSettings::kTrailWidthKey, -1},
                          {PlayerSettings::kTrailColourKey, 4},    {PlayerSettings::kSpeedKey, 50},
                          {PlayerSettings::kSpeedKey, 0},          {PlayerSettings::kLanguageKey, 5},
                          {PlayerSettings::kEffectsVolumeKey, 30}, {PlayerSettings::kMusicVolumeKey, 101}};
    // The store is not emptied between rounds, so bad values pile up and the last round reads with
    // all six keys damaged at once. Each getter therefore has to fall back on its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        store()->setIntegerForKey(c.key, c.stored);
        EXPECT_EQ(PlayerSettings::trailWidth(), TrailWidth::Normal);
        EXPECT_EQ(PlayerSettings::trailColour(), TrailColour::Red);
        EXPECT_EQ(PlayerSettings::speedPercent(), 100);
        EXPECT_EQ(PlayerSettings::language(), "");
        EXPECT_EQ(PlayerSettings::effectsVolume(), 100);
        EXPECT_EQ(PlayerSettings::musicVolume(), 100);
    }
}

TEST_F(PlayerSettingsTest, ChoicesSurviveTheStoreBeingClosedAndOpenedAgain) {
    // Every value differs from its default, so a setting lost on reopening would show. The music
    // volume of 0 also proves that a stored zero is told apart from a missing key, which reads as
    // 100.
    PlayerSettings::setTrailWidth(TrailWidth::Bold);
    PlayerSettings::setTrailColour(TrailColour::Outline);
    PlayerSettings::setLeftHanded(true);
    PlayerSettings::setClearEnemies(true);
    PlayerSettings::setSpeedPercent(70);
    PlayerSettings::setLanguage("de");
    PlayerSettings::setEffectsVolume(25);
    PlayerSettings::setMusicVolume(0);
    // Closing and reopening makes the getters read what reached the database file instead of
    // values held in memory.
    store()->close();
    store()->open(state.storePath());
    EXPECT_EQ(PlayerSettings::trailWidth(), TrailWidth::Bold);
    EXPECT_EQ(PlayerSettings::trailColour(), TrailColour::Outline);
    EXPECT_TRUE(PlayerSettings::leftHanded());
    EXPECT_TRUE(PlayerSettings::clearEnemies());
    EXPECT_EQ(PlayerSettings::speedPercent(), 70);
    EXPECT_EQ(PlayerSettings::language(), "de");
    EXPECT_EQ(PlayerSettings::effectsVolume(), 25);
    EXPECT_EQ(PlayerSettings::musicVolume(), 0);
}

// A refused number leaves the earlier choice standing: 60 after 85 still reads 85, and 40 after 50
// still reads 50. The language differs, as an unsupported code clears the choice: "it" after "fr"
// reads as empty.
TEST_F(PlayerSettingsTest, SettersRefuseWhatIsNoChoice) {
    PlayerSettings::setSpeedPercent(85);
    PlayerSettings::setSpeedPercent(60);
    EXPECT_EQ(PlayerSettings::speedPercent(), 85);
    PlayerSettings::setEffectsVolume(50);
    PlayerSettings::setEffectsVolume(40);
    EXPECT_EQ(PlayerSettings::effectsVolume(), 50);
    PlayerSettings::setLanguage("fr");
    PlayerSettings::setLanguage("it");
    EXPECT_EQ(PlayerSettings::language(), "") << "a language without texts follows the device again";
}

// "bestScore" keeps its meaning, the full-speed best; each slower speed has its own.
TEST_F(PlayerSettingsTest, EachSpeedKeepsItsOwnBest) {
    EXPECT_EQ(PlayerSettings::bestScoreKey(100), "bestScore");
    EXPECT_EQ(PlayerSettings::bestScoreKey(85), "bestScore85");
    EXPECT_EQ(PlayerSettings::bestScoreKey(70), "bestScore70");
    // Both bests are stored directly and differ, so reading the wrong key would give 40 where 12
    // is expected.
    store()->setIntegerForKey("bestScore", 40);
    store()->setIntegerForKey("bestScore70", 12);
    Global* global = Global::getInstance();

    PlayerSettings::setSpeedPercent(70);
    // setValues loads the best for the speed chosen at that moment, so it has to be called again
    // after each change of speed. saveValues writes back under the key of the current speed, here
    // "bestScore70".
    global->setValues();
    EXPECT_EQ(global->bestScore, 12);
    global->bestScore = 15;
    global->saveValues();
    EXPECT_EQ(store()->getIntegerForKey("bestScore70"), 15);
    EXPECT_EQ(store()->getIntegerForKey("bestScore"), 40) << "a slow run never touches the full-speed best";

    PlayerSettings::setSpeedPercent(100);
    global->setValues();
    EXPECT_EQ(global->bestScore, 40);
    PlayerSettings::setSpeedPercent(85);
    global->setValues();
    // No best was stored for speed 85, so it starts at 0 and does not borrow the 40 or the 15 of
    // the other speeds.
    EXPECT_EQ(global->bestScore, 0);
}

TEST_F(PlayerSettingsTest, TheVolumesReachTheAudioLayer) {
    for (const char* file : {"sounds/button.wav", "sounds/fire.wav", "sounds/background.mp3"})
        state.addResource(file);
    Lib* lib = Lib::shared();
    // Set before anything plays, so the first requests must already carry the scaled gains.
    PlayerSettings::setEffectsVolume(50);
    PlayerSettings::setMusicVolume(25);
    lib->playEffect("sounds/button.wav");
    lib->playEffect("sounds/fire.wav", false);
    lib->playMusic("sounds/background.mp3");
    PlayerSettings::setMusicVolume(0);
    // Storing a new music volume sends nothing to the audio layer by itself; this call passes it
    // on. Hence exactly two volume events below, one from playMusic and one from here.
    lib->applyMusicVolume();

    // Sorted by kind, so the checks do not depend on how effect and volume events interleave.
    std::vector<eng::AudioEvent> effects, volumes;
    for (const eng::AudioEvent& event : state.audio) {
        if (event.kind == Kind::PlayEffect) effects.push_back(event);
        if (event.kind == Kind::MusicVolume) volumes.push_back(event);
    }
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(effects[1].gain, 0.5f);
    ASSERT_EQ(volumes.size(), 2u);
    // The base music gain of 0.3 is multiplied by the chosen 25 percent, which gives 0.075.
    // Effects have a base of 1, so 50 percent gives 0.5.
    EXPECT_FLOAT_EQ(volumes[0].gain, 0.3f * 0.25f) << "the music stays under the effects, scaled";
    EXPECT_FLOAT_EQ(volumes[1].gain, 0.0f) << "a change reaches the music already playing";
    EXPECT_FLOAT_EQ(eng::Audio::getInstance()->getBackgroundMusicVolume(), 0.0f);
}

// Adds three languages with a different text each for "score", so the text returned tells which
// file was read. The shared LanguageManager outlives a single test, hence the reloads on both
// sides.
class LanguageChoiceTest : public PlayerSettingsTest {
protected:
    void SetUp() override {
        state.addResource("languages/en.json", R"({"score": "Score"})");
        state.addResource("languages/de.json", R"({"score": "Punkte"})");
        state.addResource("languages/fr.json", R"({"score": "Points"})");
        LanguageManager::reload();
    }
    // Runs before state is destroyed, so the reload still finds this test's store and resources.
    void TearDown() override { LanguageManager::reload(); }
};

// The headless test process has no application object: the device reads as English.
TEST_F(LanguageChoiceTest, TheChosenLanguageOverridesTheDevicesAndSwitchesOnReload) {
    EXPECT_EQ(LanguageManager::getString("score"), "Score");
    PlayerSettings::setLanguage("de");
    EXPECT_EQ(LanguageManager::getString("score"), "Score") << "texts already read stay until a reload";
    LanguageManager::reload();
    EXPECT_EQ(LanguageManager::getString("score"), "Punkte");
    EXPECT_EQ(LanguageManager::getInstance()->getLanguageCode(), "de");
    PlayerSettings::setLanguage("fr");
    LanguageManager::reload();
    EXPECT_EQ(LanguageManager::getString("score"), "Points");
    // An empty choice removes the override, and after the reload the device's language decides
    // again.
    PlayerSettings::setLanguage("");
    LanguageManager::reload();
    EXPECT_EQ(LanguageManager::getString("score"), "Score");
}

} // namespace
