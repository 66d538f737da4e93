// The game-over screen, the shop, the item shop and the hero selection.

#include <optional>

#include "engine/director/director.h"
#include "engine/files/property_list.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "platform/app_config.h"
#include "platform/app_manager.h"
#include "screens/game_over_scene.h"
#include "screens/hero_layer.h"
#include "screens/item_layer.h"
#include "screens/refusal.h"
#include "screens/shop_scene.h"
#include "state/language_manager.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/store_file.h"

namespace screen_tests {
namespace {

using com::zelbo::glyphfury::GameOverScene;
using com::zelbo::glyphfury::ShopScene;

// Gives a marker with the node's name when the text is missing, so a failed comparison says which
// node was not found.
std::string textOf(eng::Node* root, const std::string& name) {
    auto* text = dynamic_cast<eng::Text*>(ScreenTest::find(root, name));
    return text ? text->getString() : "<missing " + name + ">";
}

// Takes the price from the data now loaded, so the tests keep working when prices change. The
// index counts from 0, while the panels on screen count from 1: index 0 is the price on item1.
int price(const char* list, int index) {
    const auto& data = Global::getInstance()->data;
    return data.at(list).asValueVector().at(static_cast<std::size_t>(index)).asValueMap().at("price").asInt();
}

eng::SettingsStore* store() { return eng::SettingsStore::getInstance(); }

// A value as the store's file holds it, read past the store's own memory.
std::optional<long long> inFile(const testing_support::GameWorld& world, const std::string& key) {
    // The result is optional, and an empty one never equals a number, so comparing it with an
    // expected value also fails when there is no value.
    return testing_support::storedInteger(world.dataFolder() + "settings.sqlite", key);
}

// The prices the game read from "data.plist" replaced by those of a damaged text
// (read as the game reads the file), for the life of the object.
class DamagedData {
public:
    // The copy is made before the body replaces the data. A screen that should meet the damaged
    // prices has to be created after this object.
    explicit DamagedData(const std::string& text) : _kept(Global::getInstance()->data) {
        Global::getInstance()->data = eng::parsePropertyList(text.data(), text.size()).root.asValueMap();
    }
    ~DamagedData() { Global::getInstance()->data = _kept; }
    DamagedData(const DamagedData&) = delete;
    DamagedData& operator=(const DamagedData&) = delete;

private:
    // A full copy of the sound data. Copying the object is ruled out, since each copy would put
    // the data back at its own end.
    eng::ValueMap _kept;
};

// Both lists with a negative first price, a missing second one and sound others.
const char* const kBadPrices = R"(<plist><dict>
  <key>items</key><array>
    <dict><key>price</key><integer>-50</integer></dict><dict><key>name</key><string>fire</string></dict>
    <dict><key>price</key><integer>30</integer></dict><dict><key>price</key><integer>55</integer></dict>
  </array>
  <key>heros</key><array>
    <dict><key>price</key><integer>-50</integer></dict><dict><key>hero</key><integer>3</integer></dict>
    <dict><key>price</key><integer>280</integer></dict><dict><key>price</key><integer>380</integer></dict>
  </array>
</dict></plist>)";

struct DataCase {
    const char* name;
    const char* text;
    // One list serves both the item and the hero tests, because the two lists in kBadPrices are
    // damaged in the same places.
    std::vector<bool> forSale; // by entry
};
// In the first text the entries with -50 and with no price are not for sale, and the two with
// positive prices are. The other texts yield no usable entry, so nothing is for sale.
const DataCase kDamagedFiles[] = {
    {"negative and missing prices", kBadPrices, {false, false, true, true}},
    {"an empty file", "", {false, false, false, false}},
    {"a file cut short", "<plist><dict><key>items</key><array><dict>", {false, false, false, false}},
};

// The node's place over a short while: a shake moves it and puts it back.
struct Shake {
    bool moved = false;
    bool back = false;
};
// Watches for one second in 60 steps. The starting place is read on entry, so this must be called
// before the shake has moved the node.
Shake watchShake(testing_support::GameWorld& world, eng::Node* node) {
    Shake shake;
    const eng::Vec2 start = node->getPosition();
    for (int frame = 0; frame < 60; ++frame) {
        world.engine().advance(1.0f / 60.0f);
        // Once set this stays set, so a shake that ends early still counts.
        shake.moved = shake.moved || node->getPosition() != start;
    }
    // The comparison is exact: a node left even slightly off its place has not come back.
    shake.back = node->getPosition() == start;
    return shake;
}

// --- Game over ---------------------------------------------------------------------------

class GameOverTest : public ScreenTest {
protected:
    // Score and best are set before the scene is created, because the scene compares and shows
    // them. Returns null when the scene did not come up.
    eng::Node* showGameOver(int score, int best) {
        global()->score = score;
        global()->bestScore = best;
        world.show(GameOverScene::createScene());
        auto* layer = world.layer<GameOverScene>();
        return layer ? layer->getRootNode() : nullptr;
    }
};

TEST_F(GameOverTest, TheBestScoreChangesOnlyWhenBeatenAndIsSavedAtOnce) {
    struct Case {
        int score, best, shownBest;
    };
    // Below the best, equal to it, above it, and both zero. With 12 against 9 the screen, the
    // memory and the store must all hold 12.
    for (const Case c : {Case{5, 9, 9}, Case{9, 9, 9}, Case{12, 9, 12}, Case{0, 0, 0}}) {
        eng::Node* root = showGameOver(c.score, c.best);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(textOf(root, "lbScore"), std::to_string(c.score));
        EXPECT_EQ(textOf(root, "lbBest"), std::to_string(c.shownBest));
        EXPECT_EQ(global()->bestScore, c.shownBest);
        // The last case comes after one that stored 12, so reading 0 shows that the store is
        // written on each game over, even when the best is not beaten.
        EXPECT_EQ(store()->getIntegerForKey("bestScore", -1), c.shownBest);
    }
    EXPECT_EQ(textOf(world.layer<GameOverScene>()->getRootNode(), "textGameOver"),
              LanguageManager::getString("gameover"));
}

TEST_F(GameOverTest, EveryThirdGameOverLoadsTheNextFullScreenAd) {
    RecordingHost host;
    // The counter is static and keeps its value from earlier tests, so it is set to 0 to make the
    // third and sixth rounds the ones that load an ad.
    AppManager::gameOverCount = 0;
    for (int n = 1; n <= 6; ++n) {
        // A best of 100 is out of reach of the scores 1 to 6.
        showGameOver(n, 100);
        // Each round is given time for its delayed calls before the next scene replaces this one.
        world.engine().advance(0.55f);
    }
    EXPECT_EQ(host.count("showLargeAd"), 6);
    EXPECT_EQ(host.count("loadLargeAd"), 2);
    EXPECT_EQ(host.count("updateTopScoreLeaderboard"), 6);
    const std::vector<std::string> names = host.names();
    // Guards the range below, which takes the first three names.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"hideAd", "showLargeAd", "updateTopScoreLeaderboard"}));
}

TEST_F(GameOverTest, ShareSendsTheExactTextAndTheScreenshot) {
    RecordingHost host;
    // The current settings are copied and one field changed, so the rest stay as they were. This
    // is done before the screen is shown and the button tapped.
    platform::AppConfig config = platform::AppConfig::current();
    config.gameOverStoreLink = "https://example.invalid/store";
    platform::AppConfig::setCurrent(config);
    eng::Node* root = showGameOver(17, 20);
    tap(find(root, "btnShare"));
    ASSERT_EQ(host.count("shareActivity"), 1);
    // Sharing must be the last call made; the check above ensures that the list is not empty.
    const auto& call = host.calls().back();
    // The parts are joined by single spaces, with the score of 17 and not the best of 20.
    const std::string expected = LanguageManager::getString("highscore share1") + " 17 " +
                                 LanguageManager::getString("highscore share2") + " https://example.invalid/store";
    EXPECT_EQ(std::get<std::string>(call.arguments.at(0)), expected);
    // Only the file name is looked for, so the folder may differ between machines.
    EXPECT_NE(std::get<std::string>(call.arguments.at(1)).find("image.png"), std::string::npos);
}

TEST_F(GameOverTest, TheBackKeyDoesNothing) {
    showGameOver(1, 1);
    world.engine().key(eng::KeyCode::Back);
    // A full second, so that a delayed change of scene would show as well.
    world.engine().advance(1.0f);
    EXPECT_FALSE(eng::Director::getInstance()->isEnding());
    EXPECT_NE(world.layer<GameOverScene>(), nullptr);
}

// --- Shop --------------------------------------------------------------------------------

class ShopTest : public ScreenTest {
protected:
    // The coins are set before the scene is created so that its label can show them. A fatal
    // failure here keeps the test body from running, so the tests can use root without checking
    // it.
    void SetUp() override {
        global()->coin = 321;
        world.show(ShopScene::createScene());
        root = world.layer<ShopScene>()->getRootNode();
        ASSERT_NE(root, nullptr);
    }
    eng::Node* root = nullptr;
};

TEST_F(ShopTest, LabelsShowTheCoinsAndTheLocalisedCaptions) {
    EXPECT_EQ(textOf(root, "lbCoin"), "321");
    EXPECT_EQ(textOf(root, "textTotal"), LanguageManager::getString("coin"));
    EXPECT_EQ(textOf(root, "textTitle"), LanguageManager::getString("shop"));
    EXPECT_EQ(textOf(root, "textItems"), LanguageManager::getString("items"));
    EXPECT_EQ(textOf(root, "textHeroesPress"), LanguageManager::getString("heroes"));
}

TEST_F(ShopTest, BothButtonsSwapTheirCaptionsWhileHeld) {
    for (const char* button : {"btnItems", "btnHeroes"}) {
        eng::Node* b = find(root, button);
        // The two buttons name their captions differently, so the pair is chosen by the button and
        // searched inside it.
        eng::Node* normal = find(b, std::string(button) == "btnItems" ? "textItems" : "textHeroes");
        eng::Node* pressed = find(b, std::string(button) == "btnItems" ? "textItemsPress" : "textHeroesPress");
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(pressed, nullptr);
        press(b);
        EXPECT_FALSE(normal->isVisible());
        EXPECT_TRUE(pressed->isVisible());
        // A point near the corner of the screen, off both buttons. The captions must swap back as
        // soon as the finger leaves, before it is lifted.
        moveTo({2, 2});
        EXPECT_TRUE(normal->isVisible());
        EXPECT_FALSE(pressed->isVisible());
        release({2, 2});
        // Long enough for a change of scene to finish, so a wrongly opened screen would be seen.
        world.engine().advance(1.2f);
        EXPECT_NE(world.layer<ShopScene>(), nullptr) << button << " released outside opens nothing";
    }
}

TEST_F(ShopTest, TheBackButtonStoresSevenValues) {
    // Each value is different, and the 321 coins come from SetUp, so two values stored under each
    // other's keys would fail the checks.
    global()->bestScore = 44;
    global()->slowCount = 1;
    global()->fireCount = 2;
    global()->stormCount = 3;
    global()->iceCount = 4;
    global()->indexHero = 5;
    tap(find(root, "btnBack"));
    EXPECT_EQ(store()->getIntegerForKey("bestScore"), 44);
    EXPECT_EQ(store()->getIntegerForKey("coin"), 321);
    EXPECT_EQ(store()->getIntegerForKey("slowCount"), 1);
    EXPECT_EQ(store()->getIntegerForKey("fireCount"), 2);
    EXPECT_EQ(store()->getIntegerForKey("stormCount"), 3);
    EXPECT_EQ(store()->getIntegerForKey("iceCount"), 4);
    EXPECT_EQ(store()->getIntegerForKey("indexHero"), 5);
}

TEST_F(ShopTest, TheBackKeyDoesNothing) {
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(1.0f);
    EXPECT_NE(world.layer<ShopScene>(), nullptr);
}

// --- Item shop ---------------------------------------------------------------------------

class ItemShopTest : public ScreenTest {
protected:
    eng::Node* open(int coins) {
        global()->coin = coins;
        world.show(ItemLayer::createScene());
        return world.layer<ItemLayer>()->getRootNode();
    }
    // Turns the list index into a panel name, index 2 into item3. The button is searched inside
    // the panel, because the name buy is used in each.
    eng::Node* buyButton(eng::Node* root, int index) {
        return find(find(root, "item" + std::to_string(index + 1)), "buy");
    }
};

TEST_F(ItemShopTest, BuyingWithExactlyThePriceLeavesNothing) {
    eng::Node* root = open(price("items", 0));
    // The edge of what can be afforded: coins equal to the price are enough. The test below takes
    // the other side, one coin less.
    tap(buyButton(root, 0));
    EXPECT_EQ(global()->coin, 0);
    EXPECT_EQ(global()->slowCount, 1);
    EXPECT_EQ(textOf(root, "coins"), "0");
    EXPECT_EQ(textOf(find(root, "item1"), "count"), "1");
}

TEST_F(ItemShopTest, OneCoinShortChangesNothing) {
    eng::Node* root = open(price("items", 1) - 1);
    tap(buyButton(root, 1));
    EXPECT_EQ(global()->coin, price("items", 1) - 1);
    EXPECT_EQ(global()->fireCount, 0);
}

// Regression: buying with too few coins did nothing a player could see.
TEST_F(ItemShopTest, TooFewCoinsOrAFullStockShakesThePriceWithTheRefusalSound) {
    struct Case {
        const char* name;
        int coins, stock;
    };
    for (const Case c :
         {Case{"one coin short", price("items", 1) - 1, 0}, Case{"a full stock", 1000, 9'999}}) {
        SCOPED_TRACE(c.name);
        // The stock is set before the screen is built, as its labels and its buttons may depend on
        // it.
        global()->fireCount = c.stock;
        eng::Node* root = open(c.coins);
        // Cleared after the screen is up, so the count of 1 belongs to this tap.
        world.clearSounds();
        tap(buyButton(root, 1));
        EXPECT_EQ(global()->coin, c.coins);
        EXPECT_EQ(global()->fireCount, c.stock);
        EXPECT_EQ(world.countEffect(com::zelbo::glyphfury::kRefusedSound), 1);
        // Watched right after the tap, on the price label of item2, the panel of index 1.
        const Shake shake = watchShake(world, find(find(root, "item2"), "price"));
        EXPECT_TRUE(shake.moved);
        EXPECT_TRUE(shake.back);
    }
    // A purchase that goes through is not refused.
    eng::Node* root = open(1000);
    world.clearSounds();
    tap(buyButton(root, 0));
    EXPECT_EQ(world.countEffect(com::zelbo::glyphfury::kRefusedSound), 0);
}

// Regression: purchases reached the store only on the way back to the menu; the
// store held 173 coins while the screen showed 53.
TEST_F(ItemShopTest, EveryPurchaseIsStoredAtOnceCoinsAndStockTogether) {
    eng::Node* root = open(173);
    tap(buyButton(root, 0));
    tap(buyButton(root, 2));
    // Both prices come off the 173 coins, so a file that missed the second purchase would hold a
    // larger number.
    const int left = 173 - price("items", 0) - price("items", 2);
    // Read from the file with the item screen still open; no back button has been pressed that
    // could have stored the values.
    EXPECT_EQ(inFile(world, "coin"), left);
    EXPECT_EQ(inFile(world, "slowCount"), 1);
    EXPECT_EQ(inFile(world, "iceCount"), 1);
}

// Regression: a negative price paid the player to buy; an empty or damaged
// "data.plist" made everything free.
TEST_F(ItemShopTest, ADamagedDataFileNeverGivesAnItemAwayNorPaysForOne) {
    for (const DataCase& c : kDamagedFiles) {
        SCOPED_TRACE(c.name);
        // Made anew for each case. Its end at the close of the loop body puts the sound data back
        // before the next case takes its copy.
        DamagedData damaged(c.text);
        // A sound entry is bought in the first case, so the stocks are cleared for the counts of
        // the next one to start at 0.
        global()->slowCount = global()->fireCount = global()->iceCount = global()->stormCount = 0;
        // 100 coins cover both sound items of the first case: 30 and 55 make 85 and leave 15.
        eng::Node* root = open(100);
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(index);
            auto* button = dynamic_cast<eng::Button*>(buyButton(root, index));
            ASSERT_NE(button, nullptr);
            const bool forSale = c.forSale[static_cast<std::size_t>(index)];
            EXPECT_EQ(button->isEnabled(), forSale);
            EXPECT_EQ(button->isBright(), forSale);
            if (!forSale) {
                EXPECT_EQ(textOf(find(root, "item" + std::to_string(index + 1)), "price"), "-");
            }
            // Read again for each panel, because a purchase in an earlier one has already lowered
            // the coins.
            const int coinsBefore = global()->coin;
            // The button is tapped even when it is disabled, to show that a touch cannot get past
            // that state.
            tap(button);
            if (forSale) {
                EXPECT_LT(global()->coin, coinsBefore);
            } else {
                EXPECT_EQ(global()->coin, coinsBefore);
                EXPECT_EQ(textOf(find(root, "item" + std::to_string(index + 1)), "count"), "0");
            }
        }
    }
}

TEST_F(ItemShopTest, TheThirdPanelSellsIceAndTheFourthStorm) {
    eng::Node* root = open(1000);
    // The panels follow the order of the price list, with ice at index 2 and storm at index 3.
    // Checking both stocks after the first purchase shows that the two are not mixed up.
    tap(buyButton(root, 2));
    EXPECT_EQ(global()->iceCount, 1);
    EXPECT_EQ(global()->stormCount, 0);
    tap(buyButton(root, 3));
    EXPECT_EQ(global()->stormCount, 1);
    EXPECT_EQ(global()->coin, 1000 - price("items", 2) - price("items", 3));
}

TEST_F(ItemShopTest, ReleasingOutsideBuysNothing) {
    eng::Node* root = open(1000);
    eng::Node* buy = buyButton(root, 0);
    press(buy);
    moveTo({2, 2});
    // The normal caption is back while the finger is still down, once it has left the button.
    EXPECT_TRUE(find(buy, "textBuy")->isVisible());
    release({2, 2});
    EXPECT_EQ(global()->coin, 1000);
    EXPECT_EQ(global()->slowCount, 0);
}

TEST_F(ItemShopTest, TheBackKeyAndTheBackButtonReturnToTheShop) {
    open(10);
    world.clearSounds();
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(0.7f);
    EXPECT_NE(world.layer<ShopScene>(), nullptr);
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 0);
    // The sounds are not cleared again: the key left the count at 0, so the 1 below comes from the
    // button alone.
    eng::Node* root = open(10);
    tap(find(root, "back"));
    world.engine().advance(0.7f);
    EXPECT_NE(world.layer<ShopScene>(), nullptr);
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 1);
}

// --- Hero selection ----------------------------------------------------------------------

class HeroTest : public ScreenTest {
protected:
    eng::Node* open(int coins) {
        global()->coin = coins;
        world.show(HeroLayer::createScene());
        hero = world.layer<HeroLayer>();
        return hero->getRootNode();
    }
    // Positions count from 0 and the names from 1, so position 6 is ch7. Gives null if the node is
    // missing or is not a check box.
    eng::CheckBox* box(eng::Node* root, int position) {
        return dynamic_cast<eng::CheckBox*>(find(root, "ch" + std::to_string(position + 1)));
    }
    HeroLayer* hero = nullptr;
};

TEST_F(HeroTest, AFirstLaunchSelectsHeroSevenWithTheFourPaidSlotsHiddenAndPriced) {
    eng::Node* root = open(100);
    for (int position = 0; position < 7; ++position) {
        ASSERT_NE(box(root, position), nullptr);
        // Positions 0 to 3 belong to the heroes for sale and stay hidden until bought; 4 to 6 can
        // be chosen from the start.
        EXPECT_EQ(box(root, position)->isVisible(), position >= 4) << position;
        EXPECT_EQ(box(root, position)->isSelected(), position == 6) << position;
    }
    for (int slot = 0; slot < 4; ++slot) {
        eng::Node* panel = find(root, "item" + std::to_string(slot + 1));
        EXPECT_EQ(textOf(panel, "price"), std::to_string(price("heros", slot)));
        EXPECT_TRUE(find(panel, "buy")->isVisible());
    }
}

TEST_F(HeroTest, BuyingSlotOneShowsHeroThreeAndStoresOwnershipWithTheCoins) {
    eng::Node* root = open(1000);
    // Slot 1 is the panel item2, and its stored keys end in 1, since they count from 0 as the
    // slots do.
    tap(find(find(root, "item2"), "buy"));
    EXPECT_TRUE(box(root, 1)->isVisible());
    EXPECT_FALSE(find(find(root, "item2"), "buy")->isVisible());
    EXPECT_FALSE(find(find(root, "item2"), "price")->isVisible());
    EXPECT_FALSE(find(find(root, "item2"), "sp")->isVisible());
    EXPECT_TRUE(store()->getBoolForKey("heroes1"));
    EXPECT_TRUE(store()->getBoolForKey("checks1"));
    // The bought hero 3 stands before the three that were there from the start.
    EXPECT_EQ(global()->heroes, (std::vector<int>{3, 1, 5, 7}));
    // Mended: the lowered coins are stored with the ownership, so closing the game
    // here does not give the hero for free.
    EXPECT_EQ(store()->getIntegerForKey("coin"), 1000 - price("heros", 1));
    EXPECT_EQ(inFile(world, "coin"), 1000 - price("heros", 1)) << "in the file at once";
    EXPECT_EQ(inFile(world, "heroes1"), 1);
    EXPECT_EQ(global()->indexHero, 7) << "buying does not select";
}

TEST_F(HeroTest, OneCoinShortShakesThePriceWithTheRefusalSoundAndBuysNothing) {
    eng::Node* root = open(price("heros", 0) - 1);
    world.clearSounds();
    tap(find(find(root, "item1"), "buy"));
    EXPECT_EQ(global()->coin, price("heros", 0) - 1);
    // Ownership is checked in the store as well as on screen, since a hero stored as owned would
    // appear at the next start.
    EXPECT_FALSE(store()->getBoolForKey("heroes0"));
    EXPECT_FALSE(box(root, 0)->isVisible());
    EXPECT_EQ(world.countEffect(com::zelbo::glyphfury::kRefusedSound), 1);
    const Shake shake = watchShake(world, find(find(root, "item1"), "price"));
    EXPECT_TRUE(shake.moved);
    EXPECT_TRUE(shake.back);
}

TEST_F(HeroTest, ADamagedDataFileNeverGivesAHeroAwayNorPaysForOne) {
    for (const DataCase& c : kDamagedFiles) {
        SCOPED_TRACE(c.name);
        DamagedData damaged(c.text);
        // A new screen for each case, with 1000 coins that would cover either sound price, 280 or
        // 380.
        eng::Node* root = open(1000);
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(slot);
            eng::Node* panel = find(root, "item" + std::to_string(slot + 1));
            auto* button = dynamic_cast<eng::Button*>(find(panel, "buy"));
            ASSERT_NE(button, nullptr);
            const bool forSale = c.forSale[static_cast<std::size_t>(slot)];
            EXPECT_EQ(button->isEnabled(), forSale);
            if (!forSale) {
                EXPECT_EQ(textOf(panel, "price"), "-");
            }
            // Slots with a sound price are left unbought, so the coins stay at 1000 for the checks
            // of the others.
            if (forSale) continue;
            tap(button);
            EXPECT_EQ(global()->coin, 1000);
            EXPECT_FALSE(store()->getBoolForKey("heroes" + std::to_string(slot)));
            EXPECT_FALSE(box(root, slot)->isVisible());
        }
    }
}

TEST_F(HeroTest, OneCheckBoxAtATimeAndLeavingWithNoneSelectedPicksHeroOne) {
    eng::Node* root = open(100);
    // The boxes at positions 4, 5 and 6 stand for heroes 1, 5 and 7, so the hero's number is not
    // the position.
    tap(box(root, 4));
    EXPECT_EQ(global()->indexHero, 1);
    EXPECT_TRUE(box(root, 4)->isSelected());
    EXPECT_FALSE(box(root, 6)->isSelected());
    tap(box(root, 5));
    EXPECT_EQ(global()->indexHero, 5);
    EXPECT_FALSE(box(root, 4)->isSelected());
    tap(box(root, 5)); // deselects; the hero stays chosen
    EXPECT_FALSE(box(root, 5)->isSelected());
    EXPECT_EQ(global()->indexHero, 5);
    // No box is selected at this point although hero 5 is still the chosen one; leaving the screen
    // then changes the choice to hero 1.
    tap(find(root, "back"));
    EXPECT_EQ(global()->indexHero, 1);
}

} // namespace
} // namespace screen_tests
