/*
 * Gives each actor test a new headless engine stocked with made-up pictures. names() holds one
 * table of names, colours and sizes for the whole process; pictureFolder() writes the image files
 * from it once, and SetUp turns the rest into cached sprite frames. startScene then runs a scene
 * for the actors, and the remaining helpers compare what a sprite or a capture shows with that
 * table.
 */
#include "tests/actors/actor_fixture.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/store/settings_store.h"
#include "state/global.h"
#include "state/random.h"

namespace actors_test {
namespace {

// frames and files list the names by where the picture lives, in memory or on disk. looks covers
// both, so a name must not appear in the two lists at once.
struct Names {
    std::vector<std::string> frames;
    std::vector<std::string> files;
    std::map<std::string, Look> looks;
};

// Every picture gets a colour of its own, far enough from its neighbours to tell
// apart in a capture; the size comes from what it stands for.
const Names& names() {
    // Built on the first call and constant from then on, so references into it stay valid for the
    // whole process.
    static const Names all = [] {
        Names n;
        auto add = [&n](std::vector<std::string>& list, const std::string& name, eng::Size size) {
            // The table's size numbers the entries from 1. The first gets the colour 40 + 67 =
            // 107, 40 + 131 = 171, 40 + 29 = 69. The remainder keeps each channel within 40 to
            // 239, which fits a byte. Adding a name in the middle shifts the colours of those
            // after it, so tests should ask lookOf instead of writing colours down.
            const auto i = static_cast<unsigned>(n.looks.size()) + 1;
            const eng::Color4B colour{static_cast<std::uint8_t>(40 + (i * 67) % 200),
                                      static_cast<std::uint8_t>(40 + (i * 131) % 200),
                                      static_cast<std::uint8_t>(40 + (i * 29) % 200), 255};
            n.looks[name] = Look{colour, size};
            list.push_back(name);
        };
        const std::vector<std::string> walkWords = {"left", "normal", "top", "bottom"};
        const std::vector<std::string> deathWords = {"left", "right", "top", "bottom"};
        // Six kinds, four steps and eight words make 192 frames, from "enemy_1_left_01.png" to
        // "enemy_6_bottom_slashed_04.png". The slashed ones are 90 wide against 80 for walking, so
        // the size tells them apart too.
        for (int kind = 1; kind <= 6; ++kind) {
            for (int k = 1; k <= 4; ++k) {
                const std::string tail = "_0" + std::to_string(k) + ".png";
                for (const auto& word : walkWords) {
                    add(n.frames, "enemy_" + std::to_string(kind) + "_" + word + tail, {80, 100});
                }
                for (const auto& word : deathWords) {
                    add(n.frames, "enemy_" + std::to_string(kind) + "_" + word + "_slashed" + tail,
                        {90, 100});
                }
            }
        }
        for (const char* symbol : {"v", "caret", "w", "m", "custom1", "custom2", "horizontal", "z"}) {
            add(n.frames, std::string(symbol) + ".png", {30, 30});
        }
        add(n.frames, "img-iceberg.png", {60, 70});
        for (int k = 1; k <= 6; ++k)
            add(n.frames, "fire-" + std::to_string(k) + ".png", {50, 60});
        for (int k = 1; k <= 6; ++k)
            add(n.frames, "img_coin_" + std::to_string(k) + ".png", {24, 24});
        for (int k = 1; k <= 3; ++k)
            add(n.frames, "storm_" + std::to_string(k) + ".png", {60, 90});
        for (int k = 1; k <= 3; ++k) {
            // Sides of 16, 20 and 24 for the three pictures.
            const float side = 12.0f + 4.0f * static_cast<float>(k);
            add(n.frames, "img_" + std::to_string(k) + ".png", {side, side});
        }

        for (int hero = 1; hero <= 7; ++hero) {
            for (int k = 1; k <= 3; ++k) {
                // The attack pose is wider than the idle frames.
                const float width = k == 3 ? 110.0f : 90.0f;
                add(n.files, "AniPlayer" + std::to_string(hero) + "-" + std::to_string(k) + ".png",
                    {width, 120});
            }
        }
        for (int hero : {2, 3, 4, 6}) {
            // The hero's number goes into the height, 62 for hero 2 and 66 for hero 6, so a test
            // can tell the weapons apart by size.
            add(n.files, "img_weapons_player" + std::to_string(hero) + ".png", {40.0f, 60.0f + float(hero)});
        }
        for (int k = 1; k <= 3; ++k)
            add(n.files, "leafhat" + std::to_string(k) + ".png", {50, 40});
        add(n.files, "img-energy.png", {20, 20});
        add(n.files, "img-energybar-inside.png", {300, 30});
        for (const char* item : {"fire", "ice", "slow", "storm"}) {
            add(n.files, std::string("btn-item-") + item + "-normal.png", {70, 70});
        }
        return n;
    }();
    return all;
}

eng::Image solid(const Look& look) {
    eng::Image image;
    image.width = static_cast<int>(look.size.width);
    image.height = static_cast<int>(look.size.height);
    // Four bytes a pixel: an 80 by 100 frame takes 32000 bytes. Fractions of a size were cut off
    // above, so the buffer matches the image's whole width and height.
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = look.colour.r;
        image.rgba[i + 1] = look.colour.g;
        image.rgba[i + 2] = look.colour.b;
        image.rgba[i + 3] = look.colour.a;
    }
    return image;
}

// The image files are written once per process.
const std::string& pictureFolder() {
    static const std::string folder = [] {
        // File names are joined straight to this path, so it has to end in a separator.
        const std::string path = testing_support::HeadlessEngine::scratchFolder("actors");
        for (const std::string& file : names().files) {
            // A failed write ends the whole test process, not just the test that asked first.
            if (!eng::saveImagePng(solid(names().looks.at(file)), path + file)) std::abort();
        }
        return path;
    }();
    return folder;
}

} // namespace

// The frames are cached before the scene starts, so an actor finds its pictures as soon as a test
// creates it.
void ActorTest::SetUp() {
    eng::Log::setQuiet(true);
    _engine = std::make_unique<testing_support::HeadlessEngine>();
    eng::Files::getInstance()->setSearchPaths({pictureFolder()});
    eng::SettingsStore::getInstance()->open(pictureFolder() + "settings.sqlite");
    // A fixed seed gives every test the same draws, whichever tests ran before it.
    com::zelbo::glyphfury::seedRandom(7);
    // Global outlives a single test, so the score would otherwise carry over from the last one.
    com::zelbo::glyphfury::Global::getInstance()->score = 0;

    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (const std::string& name : names().frames) {
        eng::Texture* texture = eng::Texture::create(solid(names().looks.at(name)));
        // A fatal failure here leaves SetUp at once; GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_NE(texture, nullptr) << name;
        cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(texture), name);
    }
    startScene(false);
}

void ActorTest::TearDown() {
    // A test may have set a sink that refers to its own variables, so it goes before the engine's
    // shutdown can log anything.
    eng::Log::setSink(nullptr);
    // The scene goes with the engine; _scene does not own it and must not be used after this.
    _engine.reset();
    eng::Files::getInstance()->setSearchPaths({});
}

void ActorTest::startScene(bool withPhysics) {
    eng::Director* director = eng::Director::getInstance();
    // Resetting drains the autorelease pool, so the scene is made afterwards.
    if (director->getRunningScene()) director->reset();
    _scene = withPhysics ? eng::Scene::createWithPhysics() : eng::Scene::create();
    // Only a scene created with physics has a world to set gravity on.
    if (withPhysics) _scene->getPhysicsWorld()->setGravity({0.0f, -98.0f});
    director->runWithScene(_scene);
}

// Call this before creating actors: SetUp has already started a plain scene, and this replaces it,
// so a pointer taken from scene() earlier is out of date.
void ActorTest::usePhysicsScene() {
    startScene(true);
}

eng::Size ActorTest::visibleSize() const {
    return eng::Director::getInstance()->getVisibleSize();
}

// An unknown name throws std::out_of_range, so a misspelt one fails the test instead of giving an
// empty look.
Look ActorTest::lookOf(const std::string& name) {
    return names().looks.at(name);
}

// Compares the frame objects, not their pixels, so another frame that looks the same does not
// pass. A sprite without a frame fails before the cache is asked.
bool ActorTest::showsFrame(const eng::Sprite* sprite, const std::string& frameName) {
    return sprite && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
}

// Relies on the texture cache handing out the same texture for the same file; asking may load the
// file if nothing has used it yet.
bool ActorTest::showsFile(const eng::Sprite* sprite, const std::string& file) {
    return sprite && sprite->getTexture() &&
           sprite->getTexture() == eng::Director::getInstance()->getTextureCache()->addImage(file);
}

// Lets a test see how an actor copes without a frame; the next SetUp adds the full set again.
void ActorTest::removeFrame(const std::string& name) {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
}

// The world point (100, 200) is read at column 100, row 1136 - 1 - 200 = 935. A y of 1136 would
// give row -1, so points must lie below the top edge.
eng::Color4B ActorTest::pixelAt(const eng::Image& image, eng::Vec2 world) const {
    // Test views are 640 x 1136 frames of the same design size: one unit per pixel, y down.
    return image.pixel(static_cast<int>(world.x), image.height - 1 - static_cast<int>(world.y));
}

// Channels are subtracted as int, so a negative difference does not wrap: 40 against 45 differs by
// 5 and passes at 8. Alpha is not compared.
bool near(eng::Color4B a, eng::Color4B b, int tolerance) {
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

} // namespace actors_test
