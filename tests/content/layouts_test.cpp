// Every node the screens look up by name is in its layout, of the kind and under the parent
// the screen expects, with the visibility it starts with; every picture a layout names exists.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/baked_files.h"

namespace {

using content_tests::artFolders;
using content_tests::exists;
using content_tests::readText;
using content_tests::resourceRoot;

// Parses each layout as JSON, flattens its node tree into lookup tables and checks those against
// what the screens expect. load reads one file of an art folder, treeOf starts below the layout's
// root, and walk visits the nodes recursively to fill a Tree. Expectations come from expectedNodes
// and buyCaptions, whose rows are looked up by parent name and node name. The tests keep no shared
// state of their own: every test loads the files again, once for each art folder.
enum class Shown { Yes, No, Either };

// One row of the table. The strings are borrowed, so each must be a literal or live in the static
// store inside expectedNodes.
struct Expected {
    const char* layout;
    const char* parent; // "root" for the layout's root
    const char* name;
    const char* type;
    // Rows that leave this out check only presence, parent and type. btnVolumeOn and btnVolumeOff
    // do so, which leaves either of them free to start hidden.
    Shown shown = Shown::Either;
};

// Builds the whole table anew: fixed rows first, then rows for numbered or patterned names. Rows
// may come in any order, since each one names its layout.
std::vector<Expected> expectedNodes() {
    std::vector<Expected> e = {
        {"MenuScene.csb", "root", "spMoney", "Sprite"},
        {"MenuScene.csb", "spMoney", "textCoin", "Text", Shown::Yes},
        {"MenuScene.csb", "root", "btnViewVideo", "Button", Shown::Yes},
        {"MenuScene.csb", "btnViewVideo", "textEarn", "Text", Shown::Yes},
        {"MenuScene.csb", "btnViewVideo", "textEarnPress", "Text", Shown::No},
        {"MenuScene.csb", "root", "btnFacebook", "Button", Shown::Yes},
        {"MenuScene.csb", "root", "btnTwitter", "Button", Shown::Yes},
        {"MenuScene.csb", "root", "btnGooglePlus", "Button", Shown::Yes},
        {"MenuScene.csb", "root", "textEarnF", "Text", Shown::Yes},
        {"MenuScene.csb", "root", "textEarnT", "Text", Shown::Yes},
        {"MenuScene.csb", "root", "textEarnG", "Text", Shown::Yes},
        {"MenuScene.csb", "root", "btnPlay", "Button", Shown::Yes},
        {"MenuScene.csb", "root", "btnScore", "Button", Shown::Yes},
        {"MenuScene.csb", "root", "btnStore", "Button", Shown::Yes},
        {"MenuScene.csb", "btnStore", "spStore", "Sprite", Shown::Yes},
        {"MenuScene.csb", "root", "btnVolumeOn", "Button"},
        {"MenuScene.csb", "root", "btnVolumeOff", "Button"},
        {"GameOverScene.csb", "root", "btnHome", "Button", Shown::Yes},
        {"GameOverScene.csb", "root", "btnPlay", "Button", Shown::Yes},
        {"GameOverScene.csb", "root", "btnShare", "Button", Shown::Yes},
        {"GameOverScene.csb", "root", "lbScore", "Text", Shown::Yes},
        {"GameOverScene.csb", "root", "lbBest", "Text", Shown::Yes},
        {"GameOverScene.csb", "root", "textScore", "Text", Shown::Yes},
        {"GameOverScene.csb", "root", "textBest", "Text", Shown::Yes},
        {"GameOverScene.csb", "root", "textGameOver", "Text", Shown::Yes},
        {"ShopScene.csb", "root", "lbCoin", "Text", Shown::Yes},
        {"ShopScene.csb", "root", "textTotal", "Text", Shown::Yes},
        {"ShopScene.csb", "root", "textTitle", "Text", Shown::Yes},
        {"ShopScene.csb", "root", "btnItems", "Button", Shown::Yes},
        {"ShopScene.csb", "btnItems", "textItems", "Text", Shown::Yes},
        {"ShopScene.csb", "btnItems", "textItemsPress", "Text", Shown::No},
        {"ShopScene.csb", "root", "btnHeroes", "Button", Shown::Yes},
        {"ShopScene.csb", "btnHeroes", "textHeroes", "Text", Shown::Yes},
        {"ShopScene.csb", "btnHeroes", "textHeroesPress", "Text", Shown::No},
        {"ShopScene.csb", "root", "btnBack", "Button", Shown::Yes},
        {"ItemLayer.csb", "root", "textBuyItems", "Text", Shown::Yes},
        {"ItemLayer.csb", "root", "coins", "Text", Shown::Yes},
        {"ItemLayer.csb", "root", "textTotal", "Text", Shown::Yes},
        {"ItemLayer.csb", "root", "back", "Button", Shown::Yes},
        {"HeroLayer.csb", "root", "back", "Button", Shown::Yes},
        {"HeroLayer.csb", "root", "coins", "Text", Shown::Yes},
        {"HeroLayer.csb", "root", "textHeroes", "Text", Shown::Yes},
        {"HeroLayer.csb", "root", "textTotal", "Text", Shown::Yes},
        {"EnergyLayer.csb", "root", "ButtonEnergy", "Button", Shown::Yes},
        {"EnergyLayer.csb", "root", "SpriteEnergy", "Sprite", Shown::Yes},
        {"MenuScene.csb", "root", "btnPractice", "Button", Shown::Yes},
        {"PracticeScene.csb", "root", "textTitle", "Text", Shown::Yes},
        {"PracticeScene.csb", "root", "textPick", "Text", Shown::Yes},
        {"PracticeScene.csb", "root", "cardTarget", "Node", Shown::Yes},
        {"PracticeScene.csb", "cardTarget", "caption", "Text", Shown::Yes},
        {"PracticeScene.csb", "cardTarget", "spell", "Sprite", Shown::Yes},
        {"PracticeScene.csb", "root", "cardSeen", "Node", Shown::Yes},
        {"PracticeScene.csb", "cardSeen", "caption", "Text", Shown::Yes},
        {"PracticeScene.csb", "cardSeen", "ghost", "Node", Shown::Yes},
        {"PracticeScene.csb", "cardSeen", "textEmpty", "Text", Shown::Yes},
        {"PracticeScene.csb", "root", "panelResult", "Node", Shown::Yes},
        {"PracticeScene.csb", "panelResult", "textVerdict", "Text", Shown::Yes},
        {"PracticeScene.csb", "panelResult", "textResult", "Text", Shown::Yes},
        {"PracticeScene.csb", "panelResult", "textTally", "Text", Shown::Yes},
        {"PracticeScene.csb", "root", "btnBack", "Button", Shown::Yes},
    };
    // The names are built at run time from patterns, so the table is too.
    static std::vector<std::string> names;
    // The store is static so that the pointers in the returned rows outlive this call. Clearing it
    // ends the strings of an earlier call, so only the latest table may be used.
    names.clear();
    // Growing the vector would move the strings, and a short string keeps its characters inside
    // the object, so pointers already handed out would dangle. The loops below store 4 + 7 + 7 =
    // 18 names; raise this number before storing more than 64.
    names.reserve(64);
    // Stores the string and returns a pointer to the stored copy. It needs no capture because the
    // store is static.
    auto keep = [](std::string s) -> const char* {
        names.push_back(std::move(s));
        return names.back().c_str();
    };
    // Both layers use the same panel names, so one stored string serves nine rows. For k = 2 it is
    // "item2", first as a child of the root and then as the parent of "count", "price", "buy" and
    // the rest.
    for (int k = 1; k <= 4; ++k) {
        const char* item = keep("item" + std::to_string(k));
        e.push_back({"ItemLayer.csb", "root", item, "Node", Shown::Yes});
        e.push_back({"ItemLayer.csb", item, "count", "Text", Shown::Yes});
        e.push_back({"ItemLayer.csb", item, "textItem", "Text", Shown::Yes});
        e.push_back({"ItemLayer.csb", item, "price", "Text", Shown::Yes});
        e.push_back({"ItemLayer.csb", item, "buy", "Button", Shown::Yes});
        e.push_back({"HeroLayer.csb", "root", item, "Node", Shown::Yes});
        e.push_back({"HeroLayer.csb", item, "price", "Text", Shown::Yes});
        e.push_back({"HeroLayer.csb", item, "sp", "Sprite", Shown::Yes});
        e.push_back({"HeroLayer.csb", item, "buy", "Button", Shown::Yes});
    }
    for (int k = 1; k <= 7; ++k) {
        // ch1 to ch4 must start hidden, ch5 to ch7 shown.
        e.push_back({"HeroLayer.csb", "root", keep("ch" + std::to_string(k)), "CheckBox",
                     k <= 4 ? Shown::No : Shown::Yes});
    }
    // The suffix is part of the node's name: "Caret" gives "slotCaret". The ring of every slot
    // must start hidden.
    for (const char* symbol : {"Caret", "V", "Horizontal", "W", "M", "Custom1", "Custom2"}) {
        const char* slot = keep(std::string("slot") + symbol);
        e.push_back({"PracticeScene.csb", "root", slot, "Node", Shown::Yes});
        e.push_back({"PracticeScene.csb", slot, "btn", "Button", Shown::Yes});
        e.push_back({"PracticeScene.csb", slot, "symbol", "Sprite", Shown::Yes});
        e.push_back({"PracticeScene.csb", slot, "ring", "Sprite", Shown::No});
        e.push_back({"PracticeScene.csb", slot, "count", "Text", Shown::Yes});
    }
    return e;
}

// Captions of the buy buttons hang one level deeper, under each panel's "buy".
struct Caption {
    const char* layout;
    // Must start shown, while the pressed caption must start hidden, so that the two never show
    // together at rest.
    const char* normal;
    const char* pressed;
};
// Lookups are case sensitive, and the two layouts spell these names differently, so the spelling
// here has to follow each file.
const Caption buyCaptions[] = {{"ItemLayer.csb", "textBuy", "textBuyPress"},
                               {"HeroLayer.csb", "textbuy", "textbuyPress"}};

// What walk keeps of a node. The flag is the node's own and takes no account of a hidden ancestor.
struct Found {
    std::string type;
    bool shown;
};

// Named nodes by (parent name, name); the root's children have the parent "root".
struct Tree {
    // The key holds the parent's name, not its path, so nodes of one name under parents of one
    // name share an entry, and the first one visited keeps it. All the "buy" captions of a layer
    // meet this way under ("buy", caption).
    std::map<std::pair<std::string, std::string>, Found> nodes;
    // Full paths of named nodes, such as "root/item1/buy", which tell apart nodes that share a key
    // above.
    std::set<std::string> paths;
    std::vector<std::string> duplicates;
    // In the order visited, repeats included.
    std::vector<std::string> pictures;
    std::set<std::string> fonts;
    // Names without their parents, for timeline tracks, which give a node by name alone.
    std::set<std::string> names;
};

// Records one node and then its children. The parent argument is the nearest named ancestor and
// path the chain of names down to it. Button "buy" in panel "item1" arrives with "item1" and
// "root/item1", and is stored under ("item1", "buy") with the path "root/item1/buy".
void walk(const rapidjson::Value& node, const std::string& parent, const std::string& path, Tree& tree) {
    const std::string name =
        node.HasMember("name") && node["name"].IsString() ? node["name"].GetString() : "";
    // A node without a type counts as a plain "Node", so table rows of that type match it.
    const std::string type =
        node.HasMember("type") && node["type"].IsString() ? node["type"].GetString() : "Node";
    // Only an explicit false hides a node; a missing or non-boolean value leaves it shown.
    const bool shown = !(node.HasMember("visible") && node["visible"].IsBool() && !node["visible"].GetBool());
    if (!name.empty()) {
        tree.names.insert(name);
        tree.nodes.emplace(std::make_pair(parent, name), Found{type, shown});
        // Two children of one parent under one name would make the lookup ambiguous.
        if (!tree.paths.insert(path + "/" + name).second) tree.duplicates.push_back(path + "/" + name);
    }
    // Outside the name check on purpose of coverage: pictures and fonts of unnamed nodes are
    // collected too.
    for (const char* key :
         {"image", "normal", "pressed", "disabled", "background", "backgroundSelected", "cross"}) {
        if (node.HasMember(key) && node[key].IsString()) tree.pictures.push_back(node[key].GetString());
    }
    if (node.HasMember("font") && node["font"].IsString()) tree.fonts.insert(node["font"].GetString());
    if (node.HasMember("children") && node["children"].IsArray()) {
        // Unnamed decoration passes its parent's name through, so lookups see through it.
        const std::string next = name.empty() ? parent : name;
        // An unnamed node adds nothing to the path either, so equal names in two unnamed groups
        // under one parent are reported as duplicates.
        const std::string below = name.empty() ? path : path + "/" + name;
        for (const rapidjson::Value& child : node["children"].GetArray())
            walk(child, next, below, tree);
    }
}

class Layouts : public ::testing::TestWithParam<std::string> {
protected:
    // A file that cannot be read or parsed gives a null document rather than a failure here, so
    // callers have to test IsObject or notice an empty tree.
    static rapidjson::Document load(const std::string& folder, const std::string& file) {
        rapidjson::Document doc;
        const auto text = readText(resourceRoot() + "/" + folder + "/" + file);
        if (text) doc.Parse(text->c_str());
        return doc;
    }
    // The root itself is not recorded; its children get "root" as both parent and path, whatever
    // name the root has in the file. A document without a root object gives an empty tree.
    static Tree treeOf(const rapidjson::Document& doc) {
        Tree tree;
        if (doc.IsObject() && doc.HasMember("root") && doc["root"].IsObject()) {
            const rapidjson::Value& root = doc["root"];
            if (root.HasMember("children") && root["children"].IsArray()) {
                for (const rapidjson::Value& child : root["children"].GetArray())
                    walk(child, "root", "root", tree);
            }
        }
        return tree;
    }
};

TEST_P(Layouts, EveryNamedNodeHasItsKindParentAndVisibility) {
    std::map<std::string, Tree> trees;
    // All trees are built before the table is read, because its rows jump between layouts. A Tree
    // copies its strings, so it can outlive the document of its loop turn. A layout that gets rows
    // in the table must be listed here too.
    for (const char* file : {"MenuScene.csb", "GameOverScene.csb", "ShopScene.csb", "ItemLayer.csb",
                             "HeroLayer.csb", "EnergyLayer.csb", "PracticeScene.csb"}) {
        const rapidjson::Document doc = load(GetParam(), file);
        ASSERT_TRUE(doc.IsObject()) << GetParam() << "/" << file << " is not JSON";
        trees[file] = treeOf(doc);
        EXPECT_TRUE(trees[file].duplicates.empty())
            << file << ": " << ::testing::PrintToString(trees[file].duplicates);
    }
    for (const Expected& e : expectedNodes()) {
        // A layout not loaded above would get an empty tree here, and each of its rows would then
        // fail as missing.
        const Tree& tree = trees[e.layout];
        const auto it = tree.nodes.find({e.parent, e.name});
        // Going on after a missing node lets one run report every gap in the folder.
        if (it == tree.nodes.end()) {
            ADD_FAILURE() << GetParam() << "/" << e.layout << ": no " << e.name << " under " << e.parent;
            continue;
        }
        EXPECT_EQ(it->second.type, e.type) << e.layout << ": " << e.name;
        if (e.shown != Shown::Either) {
            EXPECT_EQ(it->second.shown, e.shown == Shown::Yes)
                << e.layout << ": " << e.name << " starts wrongly shown";
        }
    }
    // The iterators are dereferenced below, so a missing caption has to end the test at once.
    for (const Caption& c : buyCaptions) {
        const Tree& tree = trees[c.layout];
        const auto normal = tree.nodes.find({"buy", c.normal});
        const auto pressed = tree.nodes.find({"buy", c.pressed});
        ASSERT_NE(normal, tree.nodes.end()) << c.layout << ": " << c.normal;
        ASSERT_NE(pressed, tree.nodes.end()) << c.layout << ": " << c.pressed;
        EXPECT_EQ(normal->second.type, "Text");
        EXPECT_TRUE(normal->second.shown);
        EXPECT_FALSE(pressed->second.shown);
    }
}

// The two layouts the screens add without resizing take the visible size themselves.
TEST_P(Layouts, LayoutsAddedUnchangedTakeTheVisibleSize) {
    for (const char* file : {"ItemLayer.csb", "HeroLayer.csb"}) {
        const rapidjson::Document doc = load(GetParam(), file);
        // The size stands beside the root at the top level of the file, and must be the word
        // "visible", not numbers.
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("size")) << file;
        ASSERT_TRUE(doc["size"].IsString()) << file;
        EXPECT_STREQ(doc["size"].GetString(), "visible") << file;
    }
}

TEST_P(Layouts, MenuTimelineLoopsOverNodesOfTheLayout) {
    const rapidjson::Document doc = load(GetParam(), "MenuScene.csb");
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("timeline") && doc["timeline"].IsObject());
    const rapidjson::Value& timeline = doc["timeline"];
    ASSERT_TRUE(timeline.HasMember("frames") && timeline["frames"].IsInt());
    EXPECT_GT(timeline["frames"].GetInt(), 0);
    ASSERT_TRUE(timeline.HasMember("tracks") && timeline["tracks"].IsArray());
    ASSERT_GT(timeline["tracks"].Size(), 0u);
    const Tree tree = treeOf(doc);
    for (const rapidjson::Value& track : timeline["tracks"].GetArray()) {
        ASSERT_TRUE(track.HasMember("node") && track["node"].IsString());
        // Tracks may drive nodes at any depth, so only the name is looked up.
        EXPECT_TRUE(tree.names.count(track["node"].GetString())) << track["node"].GetString();
        // Fewer than two keys would make the first and last the same one, and the comparison below
        // would prove nothing.
        ASSERT_TRUE(track.HasMember("keys") && track["keys"].IsArray() && track["keys"].Size() >= 2);
        // A loop that joins: the last key repeats the first.
        const auto& keys = track["keys"].GetArray();
        EXPECT_EQ(keys[0]["value"], keys[keys.Size() - 1]["value"]) << track["node"].GetString();
        // The last key must also sit on the final frame: with 120 frames, a track ending at 100
        // fails even if its values join.
        EXPECT_EQ(keys[keys.Size() - 1]["frame"].GetInt(), timeline["frames"].GetInt());
    }
}

TEST_P(Layouts, EveryPictureAndFontTheyNameExists) {
    for (const char* file : {"MenuScene.csb", "GameOverScene.csb", "ShopScene.csb", "ItemLayer.csb",
                             "HeroLayer.csb", "EnergyLayer.csb"}) {
        const Tree tree = treeOf(load(GetParam(), file));
        // Also catches a file that did not load, since its tree is empty and the loops below would
        // pass without checking anything.
        EXPECT_FALSE(tree.pictures.empty()) << file;
        for (const std::string& picture : tree.pictures) {
            // A picture may come from the art folder or from the resource root shared by all
            // folders; fonts are looked for only in the root.
            EXPECT_TRUE(exists(resourceRoot() + "/" + GetParam() + "/" + picture) ||
                        exists(resourceRoot() + "/" + picture))
                << GetParam() << "/" << file << " names " << picture;
        }
        for (const std::string& font : tree.fonts) {
            EXPECT_TRUE(exists(resourceRoot() + "/" + font)) << file << " names " << font;
        }
    }
}

// No name generator is given, so the cases are numbered; the messages that print GetParam() tell
// which folder failed.
INSTANTIATE_TEST_SUITE_P(Folders, Layouts, ::testing::ValuesIn(artFolders()));

} // namespace
