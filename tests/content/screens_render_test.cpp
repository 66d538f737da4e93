// The layouts and the game's own placements drawn headless at four screen shapes (a 3:2
// phone, a 16:9 phone, a tall phone and a 4:3 tablet). Screenshots go to the build's
// content-review folder; the checks are the ones a player would notice: controls off screen,
// controls on top of each other, captions spilling off their buttons, the HUD covering the
// enemies' lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "content/ui_metrics.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/render/image.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_indicator.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "tests/content/screen_layouts.h"
#include "tests/support/headless_engine.h"
#include "tests/support/world_box.h"

namespace {

using namespace screen_layouts;

using testing_support::worldBox;

// Builds real scenes on a headless engine and judges them by the world boxes of their nodes. The
// fixture starts an engine for one screen shape, points the file search at its art folder and
// loads the sprite sheets, all before a test creates nodes. Tests then assemble a scene, pass it
// to show for a screenshot, and compare boxes with inside and overlap. The slack in overlap lets
// edges touch: boxes sharing 0.5 units or less on either axis count as apart, so one ending at 100
// and one starting at 99.5 pass.
bool overlap(const eng::Rect& a, const eng::Rect& b, float slack = 0.5f) {
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() &&
           a.getMinY() + slack < b.getMaxY() && b.getMinY() + slack < a.getMaxY();
}

using testing_support::inside;

// A node is drawn only if it and all its ancestors are visible, so the climb goes on to the top of
// the tree, past the layout's root.
bool shownInTree(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Every named node that is drawn, depth first.
void namedNodes(eng::Node* node, std::vector<eng::Node*>& out) {
    // The starting node itself is left out. Unnamed and hidden children are still descended into;
    // whatever lies below a hidden one is dropped by shownInTree.
    for (eng::Node* child : node->getChildren()) {
        if (!child->getName().empty() && shownInTree(child)) out.push_back(child);
        namedNodes(child, out);
    }
}

class Screens : public ::testing::TestWithParam<ScreenShape> {
protected:
    // The order matters: the engine fixes the window and design size from which the visible area
    // is read, and the sheets are found by bare name only once the root and search path are set. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        const ScreenShape& s = GetParam();
        engine = std::make_unique<testing_support::HeadlessEngine>(
            eng::Size(s.width, s.height), designSize(s), eng::ResolutionPolicy::FixedWidth);
        eng::Files::getInstance()->setResourceRoot(TEST_RESOURCES);
        eng::Files::getInstance()->setSearchPaths({s.folder});
        for (const char* sheet : {"key.plist", "enemy.plist", "player.plist", "images.plist", "items.plist",
                                  "enemy_slashed.plist"}) {
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        }
        visible = {eng::Director::getInstance()->getVisibleOrigin(),
                   eng::Director::getInstance()->getVisibleSize()};
        // Creates missing parent folders as well and accepts an existing one, so show can write
        // its pictures there.
        std::filesystem::create_directories(CONTENT_REVIEW "/screens");
    }
    // The search paths belong to a shared instance and would otherwise carry this shape's folder
    // into later tests.
    void TearDown() override {
        engine.reset();
        eng::Files::getInstance()->setSearchPaths({});
    }

    // Reports a missing background without stopping, then falls back to an empty scene, so callers
    // need no null check. A fatal assertion cannot be used in a function that returns a value.
    eng::Scene* sceneWithBackground() {
        eng::Scene* scene = screen_layouts::sceneWithBackground(visible);
        EXPECT_NE(scene, nullptr);
        return scene ? scene : eng::Scene::create();
    }

    // Runs the scene, steps two frames and saves the capture. The shape is part of the file name,
    // as in "MenuScene_640x960.png", so the four shapes don't overwrite each other. Running the
    // first scene and replacing it afterwards lets a test call this repeatedly.
    void show(eng::Scene* scene, const std::string& name) {
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        engine->step(2);
        const std::string path =
            std::string(CONTENT_REVIEW "/screens/") + name + "_" + shapeName(GetParam()) + ".png";
        EXPECT_TRUE(eng::saveImagePng(engine->capture(), path)) << path;
    }

    // Built in SetUp rather than in the constructor's initialisers, and released in TearDown, so
    // each test gets an engine of its own shape.
    std::unique_ptr<testing_support::HeadlessEngine> engine;
    // The visible area in design units; layouts are sized to it and boxes are checked against it.
    eng::Rect visible;
};

TEST_P(Screens, LayoutsFitTheScreenWithoutCoveringTheirOwnControls) {
    for (const LayoutCase& layout : layouts) {
        SCOPED_TRACE(layout.file);
        eng::Scene* scene = sceneWithBackground();
        eng::Node* root = addLayout(scene, layout, visible);
        ASSERT_NE(root, nullptr);
        show(scene, screenName(layout));

        std::vector<eng::Node*> named;
        namedNodes(root, named);
        std::vector<eng::Node*> controls;
        for (eng::Node* node : named) {
            const eng::Rect box = worldBox(node);
            // Nodes without a width, such as bare grouping nodes, have no area to leave the screen
            // with.
            if (node->getContentSize().width > 0) {
                EXPECT_TRUE(inside(box, visible)) << node->getName() << " leaves the screen";
            }
            if (dynamic_cast<eng::Button*>(node) || dynamic_cast<eng::CheckBox*>(node))
                controls.push_back(node);
            // A caption must stay on its button.
            if (dynamic_cast<eng::Text*>(node) && dynamic_cast<eng::Button*>(node->getParent())) {
                // Only a direct child of a button is held to this, so text inside a nested group
                // is checked against the screen alone.
                EXPECT_TRUE(inside(box, worldBox(node->getParent()), 2.0f))
                    << node->getName() << " spills off " << node->getParent()->getName();
            }
        }
        // Starting j after i compares each pair once and no control with itself. Hidden controls
        // were never collected, so two buttons may share a spot as long as one of them is hidden.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(overlap(worldBox(controls[i]), worldBox(controls[j])))
                    << controls[i]->getName() << " covers " << controls[j]->getName();
            }
        }
    }
}

// Mended: the French caption of the video button ran into its film icon.
TEST_P(Screens, TheVideoCaptionClearsItsIconInEveryLanguage) {
    eng::Node* root = eng::LayoutLoader::load("MenuScene.csb");
    ASSERT_NE(root, nullptr);
    // The size has to be set before doLayout, which places the children for the root's current
    // size.
    root->setContentSize(visible.size);
    eng::LayoutLoader::doLayout(root);
    eng::Scene* scene = sceneWithBackground();
    scene->addChild(root);
    eng::Node* button = root->getChildByName("btnViewVideo");
    ASSERT_NE(button, nullptr);
    // The caption limits are given for a design 640 wide. This is 1 on the phones and 1536 / 640 =
    // 2.4 on the tablet, where an offset of 10 becomes 24.
    const float unit = GetParam().designWidth / 640.0f;
    // Both limits are offsets from the middle of the button, not from its left edge.
    const float centre = worldBox(button).getMidX();
    const float from = centre + static_cast<float>(content::ui::videoCaptionFrom) * unit;
    const float to = centre + static_cast<float>(content::ui::videoCaptionTo) * unit;
    for (const char* language : {"en", "fr", "de", "es"}) {
        SCOPED_TRACE(language);
        std::ifstream file(std::string(TEST_RESOURCES) + "/languages/" + language + ".json");
        // A missing language file reads as an empty string, which does not parse to an object and
        // so fails the assertion below.
        const std::string json{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        rapidjson::Document texts;
        texts.Parse(json.c_str());
        ASSERT_TRUE(texts.IsObject() && texts.HasMember("video_money") && texts["video_money"].IsString());
        // Both captions get the text, since the pressed one takes the other's place and has to fit
        // the same gap.
        for (const char* name : {"textEarn", "textEarnPress"}) {
            auto* caption = dynamic_cast<eng::Text*>(button->getChildByName(name));
            ASSERT_NE(caption, nullptr) << name;
            caption->setString(texts["video_money"].GetString());
            // Measured after the text is set, because the box depends on its length.
            const eng::Rect box = worldBox(caption);
            EXPECT_GE(box.getMinX(), from)
                << name << " \"" << caption->getString() << "\" runs into the icon";
            EXPECT_LE(box.getMaxX(), to) << name << " \"" << caption->getString() << "\" runs off the pill";
        }
        // One language is enough for a picture, and the scene is handed to the director just once.
        // The suffix keeps the plain MenuScene screenshot from being overwritten.
        if (std::string(language) == "fr") show(scene, "MenuScene_fr");
    }
}

// The game scene places its HUD from picture sizes; these are the same placements. The item
// column and the energy panel must not cover each other or the lanes where enemies walk in.
TEST_P(Screens, GameHudLeavesTheLanesClear) {
    const float w = visible.size.width, h = visible.size.height, x0 = visible.origin.x, y0 = visible.origin.y;
    eng::Scene* scene = eng::Scene::create();
    for (const char* picture : {"bg_game_03.png", "map_02.png"}) {
        // Added in drawing order: the map goes over the background, and everything later over the
        // map.
        eng::Sprite* sprite = eng::Sprite::create(picture);
        ASSERT_NE(sprite, nullptr) << picture;
        sprite->setPosition(x0 + w / 2, y0 + h / 2);
        scene->addChild(sprite);
    }
    eng::Sprite* hero = eng::Sprite::create("AniPlayer7-1.png");
    ASSERT_NE(hero, nullptr);
    // Half the picture's height lifts the hero so that the lower edge, not the centre, rests on
    // the middle of the screen.
    hero->setPosition(w / 2 + x0, h / 2 + y0 + hero->getContentSize().height / 2);
    scene->addChild(hero);

    // Enemies part of the way in along each lane, each with its symbol.
    struct Walker {
        const char* body;
        const char* symbol;
        float x, y;
    };
    // Positions are fractions of the visible size, so they hold for every shape. The side walkers
    // stand at h / 1.75, the same height as the middle of sideLane below. They are there for the
    // screenshot and are not measured.
    const Walker walkers[] = {{"enemy_1_left_02.png", "v.png", w * 0.18f, h / 1.75f},
                              {"enemy_3_normal_03.png", "w.png", w * 0.8f, h / 1.75f},
                              {"enemy_2_top_01.png", "caret.png", w * 0.5f, h * 0.84f},
                              {"enemy_5_bottom_02.png", "custom2.png", w * 0.5f, h * 0.16f}};
    for (const Walker& walker : walkers) {
        for (const char* frame : {walker.body, walker.symbol}) {
            eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
            ASSERT_NE(sprite, nullptr) << frame;
            sprite->setPosition(walker.x, walker.y);
            scene->addChild(sprite);
        }
    }

    // The item column, as the game scene places it.
    std::vector<eng::Rect> items;
    const char* names[] = {"slow", "fire", "ice", "storm"};
    // These keep their values between turns, because each button is placed from the one before.
    float y = 0, bw = 0, bh = 0;
    for (int k = 0; k < 4; ++k) {
        eng::Sprite* button = eng::Sprite::create(std::string("btn-item-") + names[k] + "-normal.png");
        ASSERT_NE(button, nullptr);
        bw = button->getContentSize().width;
        bh = button->getContentSize().height;
        // The column runs downwards with a gap of 10. With h = 960 and buttons 80 high, the
        // centres are at 320 + 80 = 400, then 310, 220 and 130.
        y = k == 0 ? h / 3 + bh : y - bh - 10;
        // Leaves 10 units between the button's right edge and that of the screen: at w = 640 and
        // bw = 80 the centre is 590 and the edge 630.
        button->setPosition(w - bw - 10 + x0 + bw / 2, y);
        scene->addChild(button);
        items.push_back(worldBox(button));
        eng::Label* count = eng::Label::createWithSystemFont("2", "fonts/Marker Felt.ttf", 40);
        ASSERT_NE(count, nullptr);
        count->setTextColor({255, 0, 0, 255});
        // The terms in w, bw and 10 cancel out, leaving the button's x less 0.8 of its width. A
        // button 80 wide at 590 gets its count at 526.
        count->setPosition(w - bw - 10 + button->getPositionX() - w + bw + 10 - bw / 1.25f, y);
        scene->addChild(count);
    }

    eng::Node* energy = eng::LayoutLoader::load("EnergyLayer.csb");
    ASSERT_NE(energy, nullptr);
    energy->setContentSize(visible.size);
    eng::LayoutLoader::doLayout(energy);
    scene->addChild(energy);
    eng::Node* bar = energy->getChildByName("SpriteEnergy");
    ASSERT_NE(bar, nullptr);
    eng::ProgressIndicator* fill =
        eng::ProgressIndicator::create(eng::Sprite::create("img-energybar-inside.png"));
    ASSERT_NE(fill, nullptr);
    fill->setType(eng::ProgressIndicator::Type::Bar);
    fill->setMidpoint({0, 0});
    fill->setBarChangeRate({1, 0});
    fill->setPercentage(45);
    // The fill is a child of the scene while the bar is a child of the layout, so copying the
    // position lines them up only while the layout's root sits at the scene's origin.
    fill->setPosition(bar->getPosition());
    scene->addChild(fill);

    eng::Sprite* money = eng::Sprite::create("money.png");
    ASSERT_NE(money, nullptr);
    // Half the picture's size is added or taken away to tuck it into the top left corner.
    money->setPosition(x0 + money->getContentSize().width / 2, y0 + h - money->getContentSize().height / 2);
    scene->addChild(money);
    // Among the tested shapes only the tablet, 1536 wide, gets the larger type.
    eng::Label* score = eng::Label::createWithSystemFont("12", "fonts/Marker Felt.ttf", w > 640 ? 180 : 100);
    ASSERT_NE(score, nullptr);
    score->setPosition(w / 2 + x0, h / 1.25f + y0);
    scene->addChild(score);
    show(scene, "game");

    // At 640x960 this is 57.6, so the bottom lane spans x 262.4 to 377.6 up to y 480, and the side
    // lane y 491 to 606 across the full width.
    const float lane = 0.09f * w; // half an enemy's width, with air
    const eng::Rect bottomLane{w / 2 - lane, 0, 2 * lane, h / 2};
    const eng::Rect sideLane{0, h / 1.75f - lane, w, 2 * lane};
    // The bar's frame stands for the whole gauge; the fill drawn over it is not measured.
    std::vector<eng::Rect> energyBoxes = {worldBox(energy->getChildByName("ButtonEnergy")), worldBox(bar)};
    for (const eng::Rect& box : energyBoxes) {
        EXPECT_TRUE(inside(box, visible));
        EXPECT_FALSE(overlap(box, bottomLane)) << "the energy panel covers the bottom lane";
        EXPECT_FALSE(overlap(box, sideLane)) << "the energy panel covers the side lanes";
        for (const eng::Rect& item : items)
            EXPECT_FALSE(overlap(box, item)) << "the energy panel covers an item button";
    }
    for (const eng::Rect& item : items) {
        EXPECT_TRUE(inside(item, visible));
        // The message prints both heights, which shows how far a button has to move to clear the
        // lane.
        EXPECT_FALSE(overlap(item, sideLane)) << "an item button covers the side lane: " << item.getMinY()
                                              << ".." << item.getMaxY() << " against " << sideLane.getMinY();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Screens, ::testing::ValuesIn(shapes), [](const auto& param) {
    // Three shapes share the folder "iphonehd", and googletest needs unique case names, so the
    // size is added, as in "iphonehd_640x1136".
    return std::string(param.param.folder) + "_" + shapeName(param.param);
});

} // namespace
