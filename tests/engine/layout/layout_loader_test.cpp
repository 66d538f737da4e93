// Layout files: the tree they build, the layout pass for the screen's shape, and
// bad files, which give one "LAYOUT" line and a null or partial tree.

#include <gtest/gtest.h>

#include <string>

#include "engine/layout/layout_loader.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "tests/engine/layout/layout_fixture.h"

namespace {

using eng::LayoutLoader;
using eng::Node;
using eng::Size;
using eng::Vec2;
using layout_test::LayoutTest;

// Writes small JSON layouts into the fixture's scratch folder, loads them back and compares the
// resulting nodes with numbers worked out by hand. The two good layouts are shared texts: this one
// covers node types and properties, and the later one covers positions and sizes given as
// fractions of the parent. Tests that need a variant edit a copy of the text before writing it.
// The log the fixture collects is the second result: good files leave no layout line, and each bad
// file must leave exactly one.
const char* const kMenu = R"({
  "version": 1,
  "size": [640, 1136],
  "root": { "name": "root", "children": [
    { "type": "Sprite", "name": "background", "image": "box.png", "pos%": [0.5, 0.5], "scale": 4 },
    { "type": "Button", "name": "btnPlay", "normal": "button.png", "pressed": "button_down.png",
      "pos": [320, 600], "tag": 7, "children": [
        { "type": "Text", "name": "textPlay", "text": "Play", "fontSize": 24, "color": [255, 0, 0],
          "pos": [60, 25] } ] },
    { "type": "Button", "name": "btnStore", "normal": "button.png", "pos": [320, 450], "children": [
        { "type": "Sprite", "name": "spStore", "image": "icon.png", "pos": [100, 25], "visible": false } ] },
    { "type": "CheckBox", "name": "ch1", "background": "box.png", "cross": "icon.png", "selected": true,
      "pos": [100, 100], "opacity": 128 },
    { "name": "panel", "size": [200, 100], "pos": [20, 900], "anchor": [0, 1], "rotation": 15,
      "color": [10, 20, 30], "children": [
        { "type": "Sprite", "name": "inner", "image": "icon.png", "pos": [10, 10], "scale": [2, 3] } ] }
  ] }
})";

class LayoutLoad : public LayoutTest {};

TEST_F(LayoutLoad, NodesAreFoundByNameUnderTheirParents) {
    Node* root = LayoutLoader::load(writeFile("MenuScene.csb", kMenu));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(layoutLines(), 0);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(640, 1136));
    // Direct children only: the background, two buttons, the check box and the panel. The caption,
    // spStore and inner sit one level lower.
    EXPECT_EQ(root->getChildrenCount(), 5u);

    auto* play = root->getChildByName<eng::Button*>("btnPlay");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTag(), 7);
    // The file gives this button no size or anchor, so the size is that of button.png, 120 by 50,
    // and the anchor is the button's own default, its centre.
    EXPECT_EQ(play->getContentSize(), Size(120, 50));
    EXPECT_EQ(play->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* caption = play->getChildByName<eng::Text*>("textPlay");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Play");
    // The file lists three channels, and the alpha comes out as 255.
    EXPECT_EQ(caption->getTextColor(), (eng::Color4B{255, 0, 0, 255}));

    auto* store = root->getChildByName<eng::Button*>("btnStore");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(root->getChildByName("spStore"), nullptr); // a grandchild, not a child
    auto* icon = store->getChildByName<eng::Sprite*>("spStore");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getContentSize(), Size(30, 30));

    auto* check = root->getChildByName<eng::CheckBox*>("ch1");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isSelected());
    EXPECT_EQ(check->getOpacity(), 128);

    Node* panel = root->getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    // The panel has no "type" in the file, so it must be a plain node. The cast to Widget failing
    // is what shows that.
    EXPECT_EQ(dynamic_cast<eng::Widget*>(panel), nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(200, 100));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(panel->getRotation(), 15.0f);
    EXPECT_EQ(panel->getColor(), (eng::Color3B{10, 20, 30}));
    Node* inner = panel->getChildByName("inner");
    ASSERT_NE(inner, nullptr);
    // Two numbers set the axes separately, while the background's single 4 sets both, which is why
    // getScale can be asked there.
    EXPECT_EQ(inner->getScaleX(), 2.0f);
    EXPECT_EQ(inner->getScaleY(), 3.0f);

    auto* background = root->getChildByName<eng::Sprite*>("background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), Vec2(320, 568)); // placed for the file's size at load
    EXPECT_EQ(background->getScale(), 4.0f);
}

TEST_F(LayoutLoad, ButtonsOfALoadedLayoutWork) {
    Node* root = LayoutLoader::load(writeFile("MenuScene.csb", kMenu));
    ASSERT_NE(root, nullptr);
    _scene->addChild(root);
    int clicks = 0;
    auto* play = root->getChildByName<eng::Button*>("btnPlay");
    ASSERT_NE(play, nullptr);
    play->addClickEventListener([&](eng::Ref*) { ++clicks; });
    // The button is centred on its position, so its 120 by 50 box covers x 260 to 380 and y 575 to
    // 625. The second tap, at y 450, is outside it and inside btnStore, so the count has to stay
    // at 1.
    _engine.tap({320, 600});
    _engine.tap({320, 450}); // the other button
    EXPECT_EQ(clicks, 1);
}

const char* const kRelative = R"({
  "size": [640, 1136],
  "root": { "name": "root", "children": [
    { "name": "top", "pos%": [0.5, 1.0], "anchor": [0.5, 1] },
    { "name": "band", "pos%": [0, 0.25], "size%": [1, 0.5], "children": [
        { "name": "middle", "pos%": [0.5, 0.5] },
        { "name": "fixed", "pos": [10, 10] } ] }
  ] }
})";

// The cases fill this by position. The fourth entry is the middle node's place inside the band,
// and the fifth is the band's size.
struct ShapeCase {
    Size root;
    Vec2 top, bandAt, middle;
    Size band;
};

TEST_F(LayoutLoad, LayoutPassPlacesRelativeNodesForTheRootsSize) {
    // For a root of 640 by 960, the band starts at 0.25 * 960 = 240 and is 0.5 * 960 = 480 high.
    // Its middle child is then at half the band, (320, 240), in the band's own coordinates. This
    // comes out right only if the band gets its size before its children are placed.
    const ShapeCase cases[] = {
        {{640, 960}, {320, 960}, {0, 240}, {320, 240}, {640, 480}},
        {{640, 1386}, {320, 1386}, {0, 346.5f}, {320, 346.5f}, {640, 693}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.root.height);
        Node* root = LayoutLoader::load(writeFile("Relative.csb", kRelative));
        ASSERT_NE(root, nullptr);
        // Loading has already placed the nodes for the file's 640 by 1136, so the new size has to
        // be set before doLayout, which works the fractions out again. Without that pass "top"
        // would stay at y 1136.
        root->setContentSize(c.root);
        LayoutLoader::doLayout(root);
        EXPECT_EQ(root->getChildByName("top")->getPosition(), c.top);
        Node* band = root->getChildByName("band");
        EXPECT_EQ(band->getPosition(), c.bandAt);
        EXPECT_EQ(band->getContentSize(), c.band);
        EXPECT_EQ(band->getChildByName("middle")->getPosition(), c.middle);
        // A node with a plain "pos" keeps it, whatever size its parent takes.
        EXPECT_EQ(band->getChildByName("fixed")->getPosition(), Vec2(10, 10));
    }
}

TEST_F(LayoutLoad, VisibleSizeRootFitsTheScreenAtLoad) {
    std::string text = kRelative;
    // 11 is the length of the text being replaced. The word "visible" takes the place of the two
    // numbers, and the rest of the layout stays as it was.
    text.replace(text.find("[640, 1136]"), 11, "\"visible\"");
    Node* root = LayoutLoader::load(writeFile("Visible.csb", text));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), eng::Director::getInstance()->getVisibleSize());
    // "top" has a vertical fraction of 1.0, so its y equals the root's height. There is no
    // doLayout call here, so load itself must have placed it for the visible size.
    EXPECT_EQ(root->getChildByName("top")->getPositionY(), root->getContentSize().height);
}

// One broken file: a label for the trace, the file's text, and whether load should still return a
// tree. Text that doesn't parse, or has no usable root object, gives null. A bad value inside a
// root object costs just part of the tree.
struct BadCase {
    const char* name;
    std::string json;
    bool partial; // a tree comes back despite the problem
};

TEST_F(LayoutLoad, BadFilesGiveOneLayoutLineAndANullOrPartialTree) {
    const std::string menu = kMenu;
    // Builds 100 nodes, each the single child of the one before, with the innermost holding an
    // empty array. The closing loop and the last brace balance every opening, so this is valid
    // JSON and its depth is the one thing wrong with it.
    std::string deep = R"({"root": )";
    for (int i = 0; i < 100; ++i)
        deep += R"({"children": [)";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    deep += "}";
    const BadCase cases[] = {
        {"empty file", "", false},
        {"not JSON", "<plist/>", false},
        {"truncated", menu.substr(0, menu.size() / 2), false},
        {"array at the top", "[1, 2]", false},
        {"no root", R"({"size": [1, 1]})", false},
        {"root is a string", R"({"root": "x"})", false},
        {"children not an array", R"({"root": {"children": 3}})", true},
        {"a child that is not a node", R"({"root": {"children": [1, {"name": "ok"}]}})", true},
        {"pos of three numbers", R"({"root": {"pos": [1, 2, 3]}})", true},
        {"pos beyond any screen", R"({"root": {"pos": [1e30, 0]}})", true},
        {"opacity out of range", R"({"root": {"opacity": 300}})", true},
        {"tag not whole", R"({"root": {"tag": 1.5}})", true},
        {"colour channel too big", R"({"root": {"color": [0, 0, 256]}})", true},
        {"unknown type", R"({"root": {"type": "Slider"}})", true},
        {"missing image",
         R"({"root": {"children": [{"type": "Sprite", "name": "s", "image": "nowhere.png"}]}})", true},
        {"missing sheet frame",
         R"({"root": {"children": [{"type": "Button", "name": "b", "normalFrame": "nope.png"}]}})", true},
        {"many problems at once", R"({"root": {"pos": 1, "scale": "big", "children": [{"type": "Sprite"}]}})",
         true},
        {"nested too deeply", deep, true},
        {"unknown version", R"({"version": 9, "root": {}})", true},
        {"font size beyond reason",
         R"({"root": {"children": [{"type": "Text", "text": "x", "fontSize": 1e6}]}})", true},
        {"text area beyond reason", R"({"root": {"children": [{"type": "Text", "dimensions": [1e6, 1e6]}]}})",
         true},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so the counts below belong to this file alone. The
        // file name is reused, and each write replaces the previous text.
        _log.clear();
        Node* root = LayoutLoader::load(writeFile("Bad.csb", c.json));
        EXPECT_EQ(root != nullptr, c.partial);
        EXPECT_EQ(layoutLines(), 1);
        // Stricter than the check above: no line of another kind may appear either, so a missing
        // picture can't add a message of its own. The "many problems at once" case also has to fit
        // in a single line.
        EXPECT_EQ(_log.size(), 1u) << (_log.empty() ? "" : _log.front());
        // The expectations above don't stop the test, so the log may be empty here, and front() on
        // an empty container is undefined.
        if (!_log.empty()) {
            EXPECT_NE(_log.front().find("Bad.csb"), std::string::npos) << _log.front();
        }
    }
}

TEST_F(LayoutLoad, MissingFileGivesOneLineAndNull) {
    EXPECT_EQ(LayoutLoader::load("Nowhere.csb"), nullptr);
    EXPECT_EQ(layoutLines(), 1);
    EXPECT_EQ(_log.size(), 1u);
}

TEST_F(LayoutLoad, NodeWithAMissingPictureIsStillThereToBeFound) {
    // Three nodes name the same missing picture, one of each type that takes pictures. The file as
    // a whole still gives one line.
    Node* root = LayoutLoader::load(writeFile("Partial.csb", R"({"root": {"children": [
        {"type": "Button", "name": "btnHome", "normal": "gone.png", "children": [{"type": "Text", "name": "t"}]},
        {"type": "Sprite", "name": "logo", "image": "gone.png"},
        {"type": "CheckBox", "name": "ch", "background": "gone.png"} ]}})"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(layoutLines(), 1);
    // The lookups ask for the exact types: a node without its picture must keep its class, and the
    // button must keep its child, so code that finds nodes by name goes on working.
    auto* button = root->getChildByName<eng::Button*>("btnHome");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getChildByName("t"), nullptr);
    EXPECT_NE(root->getChildByName<eng::Sprite*>("logo"), nullptr);
    EXPECT_NE(root->getChildByName<eng::CheckBox*>("ch"), nullptr);
    // The tree has to be in the running scene for the tap and the frame below to reach it.
    _scene->addChild(root);
    _engine.tap({0, 0}); // an empty button box claims nothing, and drawing copes
    _engine.step();
}

} // namespace
