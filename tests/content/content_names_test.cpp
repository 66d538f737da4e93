// Every content name the game's code asks for resolves in both art folders: frames through the
// six sheets the splash loads, files in the folder or the resource root. The pictures also keep
// the promises the code relies on: animation frames of one size, tablet art 2.4 times the
// phone's, symbol frames with their badge above the enemy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/content/baked_files.h"

namespace {

using content_tests::artFolders;
using content_tests::exists;
using content_tests::pngSize;
using content_tests::resourceRoot;

// The kind decides where EveryNameTheCodeAsksForResolves looks; Scaled uses it as well, to choose
// between a sheet rectangle and a PNG header.
enum class Where {
    Frame,      // a frame of one of the six sheets
    ArtFile,    // an image file in each art folder
    LayoutFile, // a layout in each art folder
    RootFile,   // a file in the resource root
};

struct Name {
    Where where;
    std::string name;
};

std::string n(int v) {
    return std::to_string(v);
}

// The one table of names the code asks for.
const std::vector<Name>& contentNames() {
    // Built by the lambda on the first call and then kept, so both runs of the folder test walk
    // the same table.
    static const std::vector<Name> names = [] {
        std::vector<Name> t;
        auto frame = [&](std::string s) { t.push_back({Where::Frame, std::move(s)}); };
        auto art = [&](std::string s) { t.push_back({Where::ArtFile, std::move(s)}); };
        // Six kinds, four words and four frames give 96 names here, and the slashed loop below
        // gives 96 more. The zero before the frame number is a literal, so a tenth frame would
        // come out as "010".
        for (int kind = 1; kind <= 6; ++kind) {
            for (const char* word : {"left", "normal", "top", "bottom"}) {
                for (int f = 1; f <= 4; ++f)
                    frame("enemy_" + n(kind) + "_" + word + "_0" + n(f) + ".png");
            }
            // The slashed set has "right" where the set above has "normal", so the two word lists
            // cannot be merged.
            for (const char* word : {"left", "right", "top", "bottom"}) {
                for (int f = 1; f <= 4; ++f)
                    frame("enemy_" + n(kind) + "_" + word + "_slashed_0" + n(f) + ".png");
            }
        }
        for (const char* s : {"v.png", "caret.png", "w.png", "m.png", "custom1.png", "custom2.png",
                              "horizontal.png", "z.png"})
            frame(s);
        for (int k = 1; k <= 6; ++k)
            frame("img_coin_" + n(k) + ".png");
        // These numbers follow a hyphen and carry no zero; the separators differ between families
        // and must match the sheet keys exactly.
        for (int k = 1; k <= 6; ++k)
            frame("fire-" + n(k) + ".png");
        for (int k = 1; k <= 3; ++k)
            frame("img_" + n(k) + ".png");
        for (int k = 1; k <= 3; ++k)
            frame("storm_" + n(k) + ".png");
        for (const char* item : {"slow", "fire", "ice", "storm"})
            frame(std::string("circle_") + item + ".png");
        frame("img-iceberg.png");
        frame("img-hand.png");

        for (int k = 1; k <= 6; ++k)
            art("bg_game_0" + n(k) + ".png");
        for (int k = 1; k <= 5; ++k)
            art("map_0" + n(k) + ".png");
        art("bg_flash_scene.png");
        art("money.png");
        for (int hero = 1; hero <= 7; ++hero) {
            for (int f = 1; f <= 3; ++f)
                art("AniPlayer" + n(hero) + "-" + n(f) + ".png");
        }
        // The list is explicit because the numbers have gaps: 1, 5 and 7 are not asked for.
        for (int weapon : {2, 3, 4, 6})
            art("img_weapons_player" + n(weapon) + ".png");
        for (int k = 1; k <= 3; ++k)
            art("leafhat" + n(k) + ".png");
        art("img-energy.png");
        art("img-energybar-inside.png");
        for (const char* item : {"slow", "fire", "ice", "storm"}) {
            art(std::string("btn-item-") + item + "-normal.png");
            art(std::string("btn-item-") + item + "-pressing.png");
        }
        for (const char* picture :
             {"btn-practice.png", "btn-practice-press.png", "practice-slot.png", "practice-slot-press.png",
              "practice-ring.png", "practice-card.png", "practice-plate.png"})
            art(picture);
        // These are separate image files with a "spell-" prefix, unlike the sheet frames of the
        // same base names above. There is no entry for z.png here.
        for (const char* symbol :
             {"v.png", "caret.png", "w.png", "m.png", "custom1.png", "custom2.png", "horizontal.png"})
            art(std::string("spell-") + symbol);
        // Listed as files too, because readAllSheets skips an unreadable sheet without a word;
        // this way the missing sheet is named as well as its frames.
        for (const char* sheet : {"key.plist", "enemy.plist", "player.plist", "images.plist", "items.plist",
                                  "enemy_slashed.plist"})
            art(sheet);
        for (const char* layout : {"MenuScene.csb", "GameOverScene.csb", "ShopScene.csb", "ItemLayer.csb",
                                   "HeroLayer.csb", "EnergyLayer.csb", "PracticeScene.csb"}) {
            t.push_back({Where::LayoutFile, layout});
        }
        for (const char* s : {"sounds/button.wav", "sounds/gameover.wav", "sounds/slashed.wav",
                              "sounds/background.mp3", "sounds/money.wav", "sounds/slow.wav",
                              "sounds/energy.wav", "sounds/fire.wav", "sounds/ice.wav", "sounds/storm.wav",
                              "fonts/Marker Felt.ttf", "fonts/UTM AMERICAN SANS_0.TTF", "languages/en.json",
                              "languages/fr.json", "languages/de.json", "languages/es.json", "data.plist"}) {
            t.push_back({Where::RootFile, s});
        }
        return t;
    }();
    return names;
}

// The parameter is an art folder's name, so each TEST_P below runs once per folder and dir()
// points at the one under test.
class Folder : public ::testing::TestWithParam<std::string> {
protected:
    std::string dir() const { return resourceRoot() + "/" + GetParam(); }
};

TEST_P(Folder, EveryNameTheCodeAsksForResolves) {
    const content_tests::FrameIndex frames = content_tests::readAllSheets(dir());
    for (const Name& name : contentNames()) {
        switch (name.where) {
        case Where::Frame:
            // EXPECT rather than ASSERT, so one run reports every missing name and not just the
            // first.
            EXPECT_TRUE(frames.frames.count(name.name)) << GetParam() << ": no frame " << name.name;
            break;
        case Where::ArtFile:
        case Where::LayoutFile:
            // The folder comes first in the search paths; the root is the last resort.
            EXPECT_TRUE(exists(dir() + "/" + name.name) || exists(resourceRoot() + "/" + name.name))
                << GetParam() << ": no file " << name.name;
            break;
        case Where::RootFile:
            // Root files do not depend on the folder, so a missing one is reported once per
            // parameter.
            EXPECT_TRUE(exists(resourceRoot() + "/" + name.name)) << "no file " << name.name;
            break;
        }
    }
}

TEST_P(Folder, SheetsHoldTheirFramesInsideTheirTextures) {
    for (const std::string& sheetName : content_tests::sheetNames()) {
        // Unlike the name check above, this has no fallback to the resource root: each sheet and
        // its texture must be in the art folder itself.
        const auto sheet = content_tests::readSheet(dir() + "/" + sheetName);
        ASSERT_TRUE(sheet) << GetParam() << "/" << sheetName;
        const auto texture = pngSize(dir() + "/" + sheet->texture);
        ASSERT_TRUE(texture) << GetParam() << "/" << sheet->texture;
        EXPECT_LE(texture->width, 4096);
        EXPECT_LE(texture->height, 4096);
        for (const auto& [frame, r] : sheet->frames) {
            // The far edges may touch the texture's edge but not pass it: in a texture 1024 wide,
            // x = 1000 with w = 24 fits and w = 25 does not. Empty rectangles fail as well.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= texture->width &&
                        r.y + r.h <= texture->height)
                << sheetName << ": " << frame;
        }
    }
}

// Frames swapped by an animation (and the two looks of a button) must not change size: the
// sprite keeps the first frame's box, and the physics box comes from it.
TEST_P(Folder, FramesThatReplaceEachOtherShareOneSize) {
    const content_tests::FrameIndex frames = content_tests::readAllSheets(dir());
    // ASSERT inside the lambda returns from the lambda alone, so a missing frame ends its own
    // group and the remaining groups are still checked. The group must not be empty, since its
    // first name sets the expected size.
    auto sameFrames = [&](const std::vector<std::string>& group) {
        ASSERT_TRUE(frames.frames.count(group[0])) << group[0];
        const auto first = frames.frames.at(group[0]);
        for (const std::string& f : group) {
            ASSERT_TRUE(frames.frames.count(f)) << f;
            EXPECT_EQ(frames.frames.at(f).w, first.w) << f;
            EXPECT_EQ(frames.frames.at(f).h, first.h) << f;
        }
    };
    // Each word is a group of its own: the four frames of "left" must agree with each other, but
    // "left" and "top" may differ in size.
    for (int kind = 1; kind <= 6; ++kind) {
        for (const char* word : {"left", "normal", "top", "bottom"}) {
            std::vector<std::string> g;
            for (int f = 1; f <= 4; ++f)
                g.push_back("enemy_" + n(kind) + "_" + word + "_0" + n(f) + ".png");
            sameFrames(g);
        }
        for (const char* word : {"left", "right", "top", "bottom"}) {
            std::vector<std::string> g;
            for (int f = 1; f <= 4; ++f)
                g.push_back("enemy_" + n(kind) + "_" + word + "_slashed_0" + n(f) + ".png");
            sameFrames(g);
        }
    }
    sameFrames({"img_coin_1.png", "img_coin_2.png", "img_coin_3.png", "img_coin_4.png", "img_coin_5.png",
                "img_coin_6.png"});
    sameFrames({"fire-1.png", "fire-2.png", "fire-3.png", "fire-4.png", "fire-5.png", "fire-6.png"});
    sameFrames({"storm_1.png", "storm_2.png", "storm_3.png"});

    // The same rule for pictures that are separate files; sizes come from the PNG headers in this
    // folder, with no fallback to the root.
    auto sameFiles = [&](const std::vector<std::string>& group) {
        const auto first = pngSize(dir() + "/" + group[0]);
        ASSERT_TRUE(first) << group[0];
        for (const std::string& f : group) {
            const auto size = pngSize(dir() + "/" + f);
            ASSERT_TRUE(size) << f;
            EXPECT_EQ(size->width, first->width) << f;
            EXPECT_EQ(size->height, first->height) << f;
        }
    };
    // Compared within one hero, so different heroes may have different sizes.
    for (int hero = 1; hero <= 7; ++hero) {
        sameFiles({"AniPlayer" + n(hero) + "-1.png", "AniPlayer" + n(hero) + "-2.png",
                   "AniPlayer" + n(hero) + "-3.png"});
    }
    sameFiles({"leafhat1.png", "leafhat2.png", "leafhat3.png"});
    for (const char* item : {"slow", "fire", "ice", "storm"}) {
        sameFiles({std::string("btn-item-") + item + "-normal.png",
                   std::string("btn-item-") + item + "-pressing.png"});
    }
}

// A symbol sprite sits at its enemy's centre; its badge must be in the upper part of a tall
// frame so that it shows above the enemy's head.
TEST_P(Folder, SymbolFramesAreTallEnoughToClearTheEnemy) {
    const content_tests::FrameIndex frames = content_tests::readAllSheets(dir());
    // One enemy frame stands for all bodies in this test. at() throws if the frame is missing,
    // which fails the test before any symbol is compared.
    const auto body = frames.frames.at("enemy_1_top_01.png");
    for (const char* s :
         {"v.png", "caret.png", "w.png", "m.png", "custom1.png", "custom2.png", "horizontal.png", "z.png"}) {
        ASSERT_TRUE(frames.frames.count(s)) << s;
        const auto symbol = frames.frames.at(s);
        // With both centred on one point, a body 100 high reaches 50 above it, and a symbol frame
        // of at least 200 reaches 100 or more, leaving room for the badge over the head.
        EXPECT_GE(symbol.h, 2 * body.h) << s;
        // The frame must also be narrower than half its height: at 240 high, 119 wide passes and
        // 120 fails.
        EXPECT_LT(symbol.w, symbol.h / 2) << s;
    }
}

// A folder added to artFolders gets all the Folder tests from here, while TabletArt and
// FullScreenArt name their folders themselves.
INSTANTIATE_TEST_SUITE_P(ArtFolders, Folder, ::testing::ValuesIn(artFolders()));

// Phone art is drawn at its design size; tablet art is the same drawing 2.4 times larger.
struct Scaled {
    // Frame is looked up in the merged sheets; any other kind is read as a PNG file in the folder.
    Where where;
    const char* name;
    // The range catches art that keeps the right ratio between folders but is drawn too large or
    // too small in both.
    int minPhone, maxPhone; // the larger side in phone units
};

// A sample of each family rather than the full name table, since every row needs its own size
// range.
const Scaled scaled[] = {
    {Where::Frame, "enemy_1_left_01.png", 80, 115},
    {Where::Frame, "enemy_6_top_01.png", 80, 115},
    {Where::Frame, "enemy_2_bottom_01.png", 80, 115},
    {Where::ArtFile, "AniPlayer7-1.png", 110, 175},
    {Where::ArtFile, "AniPlayer3-1.png", 110, 175},
    {Where::Frame, "v.png", 200, 260},
    {Where::ArtFile, "btn-item-fire-normal.png", 80, 105},
    {Where::Frame, "circle_fire.png", 95, 130},
    {Where::ArtFile, "money.png", 200, 260}, // the coin counter plate
    {Where::Frame, "img_coin_1.png", 25, 45},
    {Where::ArtFile, "img_weapons_player3.png", 50, 90},
};

// Two checks work together: the phone picture must fall in its size range, and the tablet picture
// must match it by ratio. Neither alone would notice art that is wrong in both folders or in one.
TEST(TabletArt, IsThePhoneArtAtTheTabletScale) {
    const auto phone = content_tests::readAllSheets(resourceRoot() + "/iphonehd");
    const auto tablet = content_tests::readAllSheets(resourceRoot() + "/ipadhd");
    for (const Scaled& s : scaled) {
        int pw, ph, tw, th;
        if (s.where == Where::Frame) {
            // Checked first because at() below throws on a missing name, which would hide which
            // picture was at fault.
            ASSERT_TRUE(phone.frames.count(s.name) && tablet.frames.count(s.name)) << s.name;
            pw = phone.frames.at(s.name).w, ph = phone.frames.at(s.name).h;
            tw = tablet.frames.at(s.name).w, th = tablet.frames.at(s.name).h;
        } else {
            const auto p = pngSize(resourceRoot() + "/iphonehd/" + s.name),
                       t = pngSize(resourceRoot() + "/ipadhd/" + s.name);
            ASSERT_TRUE(p && t) << s.name;
            pw = p->width, ph = p->height, tw = t->width, th = t->height;
        }
        // Only the larger side is held to the range, so a tall and a wide picture can use the same
        // kind of row.
        EXPECT_GE(std::max(pw, ph), s.minPhone) << s.name;
        EXPECT_LE(std::max(pw, ph), s.maxPhone) << s.name;
        // The tolerance is 6 tablet pixels whatever the size: a phone width of 100 expects 240 and
        // accepts 234 to 246. On small pictures that is a looser check in proportion.
        EXPECT_NEAR(tw, pw * 2.4, 6) << s.name;
        EXPECT_NEAR(th, ph * 2.4, 6) << s.name;
    }
}

// Backgrounds, maps and the splash are centred on the screen: they must cover the widest and
// tallest screen each folder serves.
TEST(FullScreenArt, CoversEveryScreenOfItsFolder) {
    struct Cover {
        const char* folder;
        int width, height;
    };
    // Each folder is paired with the width its art must have and the tallest screen it must fill.
    for (const Cover& c : {Cover{"iphonehd", 640, 1386}, Cover{"ipadhd", 1536, 2048}}) {
        std::vector<std::string> names = {"bg_flash_scene.png"};
        for (int k = 1; k <= 6; ++k)
            names.push_back("bg_game_0" + n(k) + ".png");
        for (int k = 1; k <= 5; ++k)
            names.push_back("map_0" + n(k) + ".png");
        for (const std::string& name : names) {
            const auto size = pngSize(resourceRoot() + "/" + c.folder + "/" + name);
            ASSERT_TRUE(size) << c.folder << "/" << name;
            // The width must match exactly, while the height may be greater: a centred picture
            // 1500 high on a 1386 screen loses 57 at the top and 57 at the bottom.
            EXPECT_EQ(size->width, c.width) << c.folder << "/" << name;
            EXPECT_GE(size->height, c.height) << c.folder << "/" << name;
        }
    }
}

} // namespace
