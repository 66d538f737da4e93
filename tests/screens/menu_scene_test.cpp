// The main menu through its buttons: coins, sound, rewarded video, social
// networks, the store button's pressed look and the back key.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "host/desktop/ad_service.h"
#include "host/desktop/social_service.h"
#include "platform/native_callbacks.h"
#include "screens/menu_scene.h"
#include "screens/refusal.h"
#include "screens/shop_scene.h"
#include "state/language_manager.h"
#include "state/lib.h"
#include "tests/screens/screen_fixture.h"

namespace screen_tests {
namespace {

using com::zelbo::glyphfury::MenuScene;

// Opens a fresh menu for each test. The two pointers belong to the scene on show, so a test that
// shows another scene has to fetch them again before using them.
class MenuTest : public ScreenTest {
protected:
    void SetUp() override {
        world.show(MenuScene::createScene());
        menu = world.layer<MenuScene>();
        ASSERT_NE(menu, nullptr);
        root = menu->getRootNode();
        ASSERT_NE(root, nullptr);
    }
    // Reads the saved count, which can run ahead of the live one in Global while coins are being
    // counted up. The default of 100 matches a first launch, when nothing has been saved yet.
    int storedCoins() const { return eng::SettingsStore::getInstance()->getIntegerForKey("coin", 100); }
    std::string coinLabel() const { return menu->getLabelCoin()->getString(); }

    MenuScene* menu = nullptr;
    eng::Node* root = nullptr;
};

TEST_F(MenuTest, AFirstLaunchShowsOneHundredCoinsWithSoundAndMusicOn) {
    EXPECT_EQ(coinLabel(), "100");
    // The two volume buttons form a pair of which one is visible at a time, showing the current
    // state.
    EXPECT_TRUE(find(root, "btnVolumeOn")->isVisible());
    EXPECT_FALSE(find(root, "btnVolumeOff")->isVisible());
    ASSERT_FALSE(world.music().empty());
    EXPECT_EQ(world.music().back(), "sounds/background.mp3");
    EXPECT_FALSE(find(root, "textEarnPress")->isVisible());
}

TEST_F(MenuTest, TheSoundSwitchWorksBothWays) {
    tap(find(root, "btnVolumeOn"));
    EXPECT_FALSE(Lib::shared()->isSoundEnable());
    EXPECT_TRUE(find(root, "btnVolumeOff")->isVisible());
    EXPECT_FALSE(find(root, "btnVolumeOn")->isVisible());
    EXPECT_FALSE(eng::Audio::getInstance()->isBackgroundMusicPlaying());
    // Starts the effect count again, so the two counts that follow cover only the taps made from
    // here on.
    world.clearSounds();
    tap(find(root, "btnPlay"));
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 0) << "silent while sound is off";
    // The play button leads away from the menu, so a new one is built. It must pick up the muted
    // state from Lib for btnVolumeOff to be the button on offer.
    world.show(MenuScene::createScene());
    menu = world.layer<MenuScene>();
    root = menu->getRootNode();
    tap(find(root, "btnVolumeOff"));
    EXPECT_TRUE(Lib::shared()->isSoundEnable());
    EXPECT_TRUE(find(root, "btnVolumeOn")->isVisible());
    // Exactly one since the sounds were cleared: the tap that turns sound back on is itself heard,
    // so the setting has to change before the effect is played.
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 1);
}

TEST_F(MenuTest, ARewardedVideoOfTenPaysOneCoinPerTickAndStoresOnce) {
    tap(find(root, "btnViewVideo"));
    EXPECT_TRUE(host::DesktopAdService::getInstance()->isShowing());
    // Runs just past the end of the video, so it closes while the payout has hardly begun.
    world.engine().advance(host::DesktopAdService::kDefaultVideoSeconds + 0.05f);
    EXPECT_FALSE(host::DesktopAdService::getInstance()->isShowing());
    world.engine().advance(0.15f, 0.01f);
    const int partway = Global::getInstance()->coin;
    // Strictly between 100 and 110 catches the count-up in progress. A reward added in one go
    // would fail one bound or the other.
    EXPECT_GT(partway, 100);
    EXPECT_LT(partway, 110);
    EXPECT_EQ(storedCoins(), 110) << "the whole reward is stored once, as the count-up starts";
    world.engine().advance(0.3f, 0.01f);
    EXPECT_EQ(Global::getInstance()->coin, 110);
    EXPECT_EQ(coinLabel(), "110");
    EXPECT_EQ(storedCoins(), 110);
}

TEST_F(MenuTest, AWatchedVideoReportWithoutARewardPaysOneCoin) {
    // Calls the native callback directly, with no video and no reward amount set, and one coin is
    // paid in place of zero.
    com::zelbo::glyphfury::onShowVideoSuccess();
    world.engine().advance(0.2f);
    EXPECT_EQ(Global::getInstance()->coin, 101);
    EXPECT_EQ(storedCoins(), 101);
}

// Regression: coins near the top plus a reward overflowed the stored count.
TEST_F(MenuTest, AHugeRewardStopsAtTheMostCoins) {
    // Only nine coins fit below the limit, while the reward is the largest 32-bit int, so adding
    // the two before limiting the sum would overflow.
    Global::getInstance()->coin = 999'999'990;
    com::zelbo::glyphfury::rewardAmount = 2147483647;
    menu->ReceiveOnSuccess();
    EXPECT_EQ(storedCoins(), 999'999'999);
    world.engine().advance(1.0f);
    EXPECT_EQ(Global::getInstance()->coin, 999'999'999);
    EXPECT_EQ(coinLabel(), "999999999");
    // The reward amount is a namespace variable that outlives the menu, so it is put back to keep
    // this huge value out of later tests.
    com::zelbo::glyphfury::rewardAmount = 0;
}

TEST_F(MenuTest, CoinsBeingCountedUpAreNotLostWhenTheRunStartsEarly) {
    // Mended: coins reached the store only at the end of the count-up, and the next
    // run reloads the stored counts.
    com::zelbo::glyphfury::rewardAmount = 10;
    menu->ReceiveOnSuccess();
    // Long enough for the count-up to start but too short for all ten coins, so the tap on play
    // interrupts it.
    world.engine().advance(0.07f, 0.01f);
    tap(find(root, "btnPlay"));
    world.engine().advance(1.0f);
    EXPECT_EQ(storedCoins(), 110);
    // Overwrites the live count with the saved one, as the start of a run does; had the saved
    // count lagged behind, the missing coins would vanish here.
    Global::getInstance()->setValues();
    EXPECT_EQ(Global::getInstance()->coin, 110);
}

TEST_F(MenuTest, FacebookLogsInThenOpensTheScoreStoryAndPaysTwenty) {
    tap(find(root, "btnFacebook"));
    // The tap only starts the login. The flag and the coins follow once the login and the story
    // have both finished, which fits within the three seconds below.
    EXPECT_FALSE(com::zelbo::glyphfury::flag);
    world.engine().advance(3.0f);
    EXPECT_TRUE(com::zelbo::glyphfury::flag) << "a finished social action sets the flag";
    EXPECT_EQ(Global::getInstance()->coin, 120);
    EXPECT_TRUE(std::filesystem::exists(world.dataFolder() + "shared"));
    // Logged in and flagged: further presses do nothing.
    world.clearSounds();
    tap(find(root, "btnFacebook"));
    world.engine().advance(3.0f);
    EXPECT_EQ(Global::getInstance()->coin, 120);
    // The press is still heard, so the unchanged coin count does not come from a tap that missed
    // the button.
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 1);
}

// Mended: the pieces ran together, "My best in Glyph Fury:29slashes".
TEST_F(MenuTest, TheFacebookScoreStorySpacesTheScoreFromItsWords) {
    // Set before the tap, because the story takes its number from the global score.
    Global::getInstance()->score = 29;
    tap(find(root, "btnFacebook"));
    world.engine().advance(3.0f);
    std::string story;
    for (const auto& entry : std::filesystem::directory_iterator(world.dataFolder() + "shared")) {
        // The folder can hold other shared items, so the story is picked by name. If none is found
        // the text stays empty and the search below fails.
        if (entry.path().filename().string().find("facebook-story") == std::string::npos) continue;
        std::ifstream file(entry.path());
        story.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::string description = "description: " + LanguageManager::getString("highscore share1") +
                                    " 29 " + LanguageManager::getString("highscore share2") + "\n";
    EXPECT_NE(story.find(description), std::string::npos) << story;
}

TEST_F(MenuTest, TwitterLogsInThenUploadsAScreenshot) {
    tap(find(root, "btnTwitter"));
    world.engine().advance(3.0f);
    EXPECT_TRUE(host::DesktopSocialService::getInstance()->isLoggedIn(platform::Provider::Twitter));
    EXPECT_TRUE(std::filesystem::exists(world.dataFolder() + "image.png"));
    EXPECT_EQ(Global::getInstance()->coin, 120);
}

// Regression: pressing a social button that had already paid did nothing visible.
TEST_F(MenuTest, ASocialButtonThatHasPaidShakesWithTheRefusalSound) {
    for (const char* name : {"btnFacebook", "btnTwitter", "btnGooglePlus"}) {
        SCOPED_TRACE(name);
        eng::Node* button = find(root, name);
        ASSERT_NE(button, nullptr);
        tap(button);
        world.engine().advance(3.0f);
        // Taken after the first payment and separately for each button, since the total grows as
        // the loop goes on.
        const int coins = Global::getInstance()->coin;
        world.clearSounds();
        const eng::Vec2 place = button->getPosition();
        tap(button);
        EXPECT_EQ(world.countEffect(com::zelbo::glyphfury::kRefusedSound), 1);
        bool moved = false;
        // One second is stepped frame by frame because the shake ends where it began; comparing
        // only the end position would miss the movement.
        for (int frame = 0; frame < 60; ++frame) {
            world.engine().advance(1.0f / 60.0f);
            moved = moved || button->getPosition() != place;
        }
        EXPECT_TRUE(moved);
        // Must match exactly: a shake that ended slightly off would push the button further away
        // with each refusal.
        EXPECT_EQ(button->getPosition(), place);
        // Waits as long as the first payment was given, so a late second payment would show up.
        world.engine().advance(3.0f);
        EXPECT_EQ(Global::getInstance()->coin, coins) << "nothing more is paid";
    }
}

TEST_F(MenuTest, TheStoreButtonHidesItsSpriteWhileHeldAndOpensOnlyOnAReleaseInside) {
    eng::Node* store = find(root, "btnStore");
    eng::Node* sprite = find(store, "spStore");
    ASSERT_NE(sprite, nullptr);
    press(store);
    EXPECT_FALSE(sprite->isVisible());
    // A point outside the button. Sliding off restores the sprite and sliding back hides it again,
    // so the look follows the finger and not just the first press.
    moveTo({5, 5});
    EXPECT_TRUE(sprite->isVisible());
    moveTo(centreOf(store));
    EXPECT_FALSE(sprite->isVisible());
    moveTo({5, 5});
    release({5, 5});
    EXPECT_TRUE(sprite->isVisible());
    // Leaves time for a scene change, so a shop opened by mistake would have replaced the menu by
    // now.
    world.engine().advance(1.0f);
    EXPECT_NE(world.layer<MenuScene>(), nullptr) << "released outside: still the menu";
    tap(store);
    world.engine().advance(1.0f);
    EXPECT_NE(world.layer<com::zelbo::glyphfury::ShopScene>(), nullptr);
}

TEST_F(MenuTest, TheBackKeyEndsTheApplication) {
    world.engine().key(eng::KeyCode::Back);
    EXPECT_TRUE(eng::Director::getInstance()->isEnding());
}

TEST_F(MenuTest, TheSocialCaptionsBreakTheVideoTextAtItsEighthCharacter) {
    std::string text = LanguageManager::getString("video_money");
    // Protects the write below, which would run past the end of a shorter translation.
    ASSERT_GE(text.size(), 8u);
    // Replaces the character instead of inserting one, so "abcdefghij" becomes "abcdefg", a line
    // break, then "ij". The index counts bytes, which matters for translations with multi-byte
    // letters.
    text[7] = '\n';
    auto* caption = dynamic_cast<eng::Text*>(find(root, "textEarnF"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), text);
}

TEST_F(MenuTest, TheLeaderboardButtonAsksTheHost) {
    // The recorder is not passed to the menu, so it has to exist before the tap for the request to
    // be counted.
    RecordingHost host;
    tap(find(root, "btnScore"));
    EXPECT_EQ(host.count("showLeaderboards"), 1);
}

} // namespace
} // namespace screen_tests
