// The player's settings where a run shows them: the trail's width and colour on screen, the
// left-handed HUD's places, the game speed on spawning and walking, a best score per speed,
// and the cue of each enemy kind with clear enemies on.

#include <cstdlib>
#include <string>

#include "engine/render/image.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_indicator.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/game_over_scene.h"
#include "state/player_settings.h"
#include "tests/game/game_fixture.h"

namespace game_tests {
namespace {

using com::zelbo::glyphfury::GameOverScene;
using com::zelbo::glyphfury::PlayerSettings;
using com::zelbo::glyphfury::TrailColour;
using com::zelbo::glyphfury::TrailWidth;

eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool near(eng::Color4B a, eng::Color4B b, int slack = 3) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

class SettingsInPlay : public GameSceneTest {};

// A held stroke across the screen at 640 x 1136, one pixel to a unit: the column through the
// line's middle crosses the core (and the rim) as wide as the chosen style draws them.
TEST_F(SettingsInPlay, TheTrailIsDrawnInTheChosenWidthAndColour) {
    struct Case {
        TrailWidth width;
        TrailColour colour;
        int coreRadius;
        eng::Color4B core;
        bool rim;
    };
    const Case cases[] = {{TrailWidth::Thin, TrailColour::Red, 6, {255, 0, 0, 255}, false},
                          {TrailWidth::Normal, TrailColour::Red, 10, {255, 0, 0, 255}, false},
                          {TrailWidth::Bold, TrailColour::Yellow, 16, {255, 217, 26, 255}, false},
                          {TrailWidth::Normal, TrailColour::White, 10, {255, 255, 255, 255}, false},
                          {TrailWidth::Bold, TrailColour::Outline, 16, {255, 255, 255, 255}, true}};
    constexpr float lineY = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.coreRadius));
        PlayerSettings::setTrailWidth(c.width);
        PlayerSettings::setTrailColour(c.colour);
        startRun();
        world.engine().touch(eng::EventDispatcher::TouchPhase::Began, {80, lineY});
        world.engine().touch(eng::EventDispatcher::TouchPhase::Moved, {560, lineY});
        const eng::Image image = world.engine().capture();
        world.saveScreenshot("trail_radius_" + std::to_string(c.coreRadius) + (c.rim ? "_rim" : ""));
        world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, {560, lineY});

        const int middle = image.height - static_cast<int>(lineY);
        for (int x : {200, 260, 420}) {
            SCOPED_TRACE("column " + std::to_string(x));
            ASSERT_TRUE(near(image.pixel(x, middle), c.core));
            int top = middle, bottom = middle;
            while (top > 0 && near(image.pixel(x, top - 1), c.core))
                --top;
            while (bottom + 1 < image.height && near(image.pixel(x, bottom + 1), c.core))
                ++bottom;
            EXPECT_NEAR(bottom - top + 1, 2 * c.coreRadius, 2);
            const eng::Color4B rim{20, 13, 31, 255};
            EXPECT_EQ(near(image.pixel(x, bottom + 2), rim, 4), c.rim);
            EXPECT_EQ(near(image.pixel(x, top - 2), rim, 4), c.rim);
        }
    }
}

TEST_F(SettingsInPlay, LeftHandedMirrorsTheItemsTheEnergyPanelAndTheCoinCounter) {
    global()->slowCount = 0;
    // The coin counter's pill, which the scene keeps no field for: the sprite level with the count.
    auto coinPill = [this]() -> eng::Sprite* {
        for (eng::Node* child : game->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->getPositionY() == game->getLabelCoin()->getPositionY()) return sprite;
        }
        return nullptr;
    };
    auto placesOf = [this] {
        eng::Node* energy = game->getEnergyLayer();
        const eng::Node* nodes[] = {game->getSlowButton(),
                                    game->getFireButton(),
                                    game->getIceButton(),
                                    game->getStormButton(),
                                    game->getLabelCountSlow(),
                                    game->getLabelCountStorm(),
                                    game->getEnergyBar(),
                                    energy->getChildByName("ButtonEnergy"),
                                    energy->getChildByName("SpriteEnergy")};
        std::vector<eng::Vec2> places;
        for (const eng::Node* node : nodes)
            places.push_back(worldCentre(node));
        return places;
    };
    startRun();
    const std::vector<eng::Vec2> right = placesOf();
    ASSERT_NE(coinPill(), nullptr);
    const float numberRight = game->getLabelCoin()->getPositionX() - coinPill()->getPositionX();
    const float pillRight = coinPill()->getPositionX();
    PlayerSettings::setLeftHanded(true);
    startRun();
    const std::vector<eng::Vec2> left = placesOf();
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t k = 0; k < left.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(left[k].x, width - right[k].x, 0.01f);
        EXPECT_FLOAT_EQ(left[k].y, right[k].y);
    }
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_LT(left[k].x, width / 4) << "the item column is at the left edge";

    // The coin pill moves to the top right and keeps its number on its right-hand part, clear
    // of the coin it shows.
    eng::Sprite* pill = coinPill();
    ASSERT_NE(pill, nullptr);
    EXPECT_NEAR(pill->getPositionX(), width - pillRight, 0.01f);
    EXPECT_NEAR(pill->getPositionX() + pill->getContentSize().width / 2, width, 0.5f);
    EXPECT_FLOAT_EQ(game->getLabelCoin()->getPositionX() - pill->getPositionX(), numberRight);
    // The pause button, top right for a right hand, gives the corner up to the coin pill.
    eng::Node* pauseMenu = game->getChildByName("pauseMenu");
    ASSERT_NE(pauseMenu, nullptr);
    ASSERT_FALSE(pauseMenu->getChildren().empty());
    const eng::Node* pause = pauseMenu->getChildren().front();
    EXPECT_LT(worldCentre(pause).x, width / 4);
    EXPECT_FALSE(worldBox(pause).intersectsRect(worldBox(pill))) << "the pause button covers the coin pill";

    // Mirrored buttons still answer where they are drawn.
    global()->fireCount = 2;
    game->getFireButton()->setVisible(true);
    addEnemy({"V"});
    tap(game->getFireButton());
    EXPECT_TRUE(global()->isFire);
    world.saveScreenshot("game_640x1136_left_handed");
}

// Slower speeds space the enemies out and slow their walk by the same factor.
TEST_F(SettingsInPlay, TheGameSpeedStretchesSpawningAndWalking) {
    for (int percent : {100, 85, 70}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        PlayerSettings::setSpeedPercent(percent);
        const float pace = static_cast<float>(percent) / 100.0f;
        startRun();
        constexpr float frame = 1.0f / 60.0f;

        int frames = 0;
        while (game->getSpawnCount() == 0 && frames < 600) {
            world.engine().step();
            ++frames;
        }
        EXPECT_NEAR(frames * frame, 1.5f / pace, 2 * frame) << "the first enemy's arrival";

        // A plain enemy from the left, walking clear of the hero's lane: half the screen's
        // width in 6 s at full speed.
        clearEnemies();
        Enemy* walker = Enemy::create({"V"}, 0, 1);
        walker->setPosition(kStand);
        game->addChild(walker, 2);
        kept.pushBack(walker);
        walker->runNormalAction();
        const float goal = kStand.x + eng::Director::getInstance()->getVisibleSize().width / 2;
        frames = 0;
        while (walker->getPositionX() < goal - 0.01f && frames < 1200) {
            world.engine().step();
            if (++frames % 20 == 0) clearEnemies(); // nothing reaches the hero meanwhile
        }
        EXPECT_NEAR(frames * frame, 6.0f / pace, 2 * frame) << "the walk's end";
        EXPECT_EQ(game->getGameState(), 1);
    }
}

TEST_F(SettingsInPlay, ARunAtASlowerSpeedKeepsItsBestApart) {
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->setIntegerForKey("bestScore", 30);
    PlayerSettings::setSpeedPercent(70);
    startRun();
    global()->score = 12;
    world.show(GameOverScene::createScene());
    EXPECT_EQ(store->getIntegerForKey("bestScore70"), 12);
    EXPECT_EQ(store->getIntegerForKey("bestScore"), 30) << "the full-speed best keeps its meaning";
    auto speedNote = [this]() -> eng::Text* {
        auto* over = world.layer<GameOverScene>();
        return over ? dynamic_cast<eng::Text*>(over->getRootNode()->getChildByName("textSpeed")) : nullptr;
    };
    ASSERT_NE(speedNote(), nullptr);
    EXPECT_TRUE(speedNote()->isVisible());
    EXPECT_EQ(speedNote()->getString(), "Game speed 70 %") << "the best shown says which speed it is";
    world.saveScreenshot("gameover_640x1136_speed_70");

    PlayerSettings::setSpeedPercent(100);
    startRun();
    global()->score = 20;
    world.show(GameOverScene::createScene());
    EXPECT_EQ(store->getIntegerForKey("bestScore"), 30);
    EXPECT_EQ(store->getIntegerForKey("bestScore70"), 12);
    ASSERT_NE(speedNote(), nullptr);
    EXPECT_FALSE(speedNote()->isVisible()) << "full speed needs no note";
}

// With clear enemies on, each kind but the plain one carries a cue picture of its own, which
// follows an item carrier's change of kind; symbol cards are drawn larger.
TEST_F(SettingsInPlay, ClearEnemiesGiveEachKindItsOwnCue) {
    startRun();
    const char* cues[] = {nullptr,       "cue-coin.png", "cue-fire.png",
                          "cue-ice.png", "cue-slow.png", "cue-storm.png"};
    auto cueOf = [](Enemy* enemy) { return dynamic_cast<eng::Sprite*>(enemy->getChildByName("cue")); };
    auto textureOf = [](const char* image) {
        eng::Sprite* sprite = eng::Sprite::create(image);
        return sprite ? sprite->getTexture() : nullptr;
    };

    for (int type = 1; type <= 6; ++type) {
        Enemy* enemy = addEnemy({"V", "W"}, type, {110, 200});
        EXPECT_EQ(cueOf(enemy), nullptr) << "no cue unless asked for";
        EXPECT_FLOAT_EQ(enemy->getSymbolSprites().at(0)->getScale(), 1.0f);
    }
    clearEnemies();

    PlayerSettings::setClearEnemies(true);
    for (int type = 1; type <= 6; ++type) {
        SCOPED_TRACE(type);
        Enemy* enemy = addEnemy({"V", "W"}, type, {60.0f + 100.0f * static_cast<float>(type - 1), 200});
        EXPECT_FLOAT_EQ(enemy->getSymbolSprites().at(0)->getScale(), 1.2f);
        eng::Sprite* cue = cueOf(enemy);
        if (!cues[type - 1]) {
            EXPECT_EQ(cue, nullptr);
            continue;
        }
        ASSERT_NE(cue, nullptr);
        ASSERT_NE(textureOf(cues[type - 1]), nullptr) << cues[type - 1];
        EXPECT_EQ(cue->getTexture(), textureOf(cues[type - 1]));
        EXPECT_TRUE(cue->isVisible());
    }
    world.saveScreenshot("game_640x1136_clear_enemies");

    Enemy* carrier = addEnemy({"V", "W"}, 3, {110, 900});
    carrier->setType(4);
    carrier->changeColorEnemy();
    int cueCount = 0;
    for (eng::Node* child : carrier->getChildren())
        cueCount += child->getName() == "cue";
    EXPECT_EQ(cueCount, 1) << "the old kind's cue goes";
    EXPECT_EQ(cueOf(carrier)->getTexture(), textureOf("cue-ice.png"));
}

} // namespace
} // namespace game_tests
