// The spellbook at the four screen shapes, in English and German (French and Spanish on a
// phone), after a hit, and after a missed try with the next stroke under way; saved to the
// build folder's screenshots for review. The checks are what a player would notice: texts off
// the screen or off their cards and plate, texts over the cards or the back button, slots on
// top of each other.

#include <algorithm>
#include <cmath>

#include "content/symbol_paths.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/practice_scene.h"
#include "state/language_manager.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/screen_shapes.h"
#include "tests/support/world_box.h"

namespace screen_tests {
namespace {

using com::zelbo::glyphfury::PracticeScene;

struct Shot {
    eng::Size frame;
    const char* language;
};

using testing_support::inside;
using testing_support::overlap;
using testing_support::worldBox;

class PracticeScreenshots : public ScreenTest, public ::testing::WithParamInterface<Shot> {
protected:
    PracticeScreenshots() : ScreenTest(GetParam().frame) {}

    // The symbol's stroke at `size` of the screen's width, at `height` of the screen, leaning
    // as a hurried hand leans it; `upTo` points of it.
    std::vector<eng::Vec2> stroke(const std::string& symbol, float size, float lean, float height,
                                  std::size_t upTo = 0) const {
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        const content::SymbolPath* shape = content::findSymbolPath(symbol);
        std::vector<eng::Vec2> points;
        for (const DollarRecognizer::Point2D& p : shape->points) {
            if (upTo && points.size() == upTo) break;
            const auto x = static_cast<float>(p.x), y = static_cast<float>(p.y);
            points.emplace_back(visible.width * (0.5f + (x + lean * y) * size),
                                visible.height * height + visible.width * y * size);
        }
        return points;
    }
};

TEST_P(PracticeScreenshots, AHitAndAMissReadWellAtThisShape) {
    const LanguageManager texts(GetParam().language);
    world.show(PracticeScene::createScene(texts));
    auto* practice = world.layer<PracticeScene>();
    ASSERT_NE(practice, nullptr);
    eng::Node* root = practice->getRootNode();
    ASSERT_NE(root, nullptr);

    const std::string name =
        std::string("practice_") + GetParam().language + "_" + testing_support::shapeName(GetParam().frame);
    tap(find(find(root, "slotV"), "btn"));
    world.engine().drag(stroke("V", 0.45f, -0.2f, 0.36f));
    ASSERT_EQ(practice->getLastReading().name, "V");
    world.engine().step(2);
    world.saveScreenshot(name + "_hit");
    world.engine().drag(stroke("W", 0.5f, 0.3f, 0.36f));
    ASSERT_EQ(practice->getLastReading().name, "W");
    // The next stroke half drawn, so the trail shows.
    const std::vector<eng::Vec2> next = stroke("V", 0.3f, 0, 0.55f, 60);
    world.engine().touch(eng::EventDispatcher::TouchPhase::Began, next.front());
    for (std::size_t i = 1; i < next.size(); ++i)
        world.engine().touch(eng::EventDispatcher::TouchPhase::Moved, next[i]);
    world.engine().step(2);
    world.saveScreenshot(name);

    const eng::Rect visible{eng::Director::getInstance()->getVisibleOrigin(),
                            eng::Director::getInstance()->getVisibleSize()};
    eng::Node* target = find(root, "cardTarget");
    eng::Node* seen = find(root, "cardSeen");
    ASSERT_TRUE(target && seen);
    const eng::Rect back = worldBox(find(root, "btnBack"));
    eng::Node* result = find(root, "panelResult");
    ASSERT_NE(result, nullptr);
    for (eng::Node* node : {find(root, "textTitle"), find(root, "textPick"), result}) {
        const eng::Rect box = worldBox(node);
        EXPECT_TRUE(inside(box, visible)) << node->getName() << " leaves the screen";
        EXPECT_FALSE(overlap(box, worldBox(target)) || overlap(box, worldBox(seen)))
            << node->getName() << " covers a card";
        EXPECT_FALSE(overlap(box, back)) << node->getName() << " covers the back button";
    }
    for (const char* label : {"textVerdict", "textResult", "textTally"})
        EXPECT_TRUE(inside(worldBox(find(result, label)), worldBox(result)))
            << label << " spills off its plate";
    for (eng::Node* card : {target, seen}) {
        EXPECT_TRUE(inside(worldBox(card), visible));
        EXPECT_TRUE(inside(worldBox(find(card, "caption")), worldBox(card)))
            << "a caption spills off its card";
    }
    EXPECT_FALSE(overlap(worldBox(target), worldBox(seen)));
    std::vector<eng::Rect> slots;
    for (const std::string& symbol : PracticeScene::symbols()) {
        eng::Node* slot = find(root, "slot" + symbol);
        ASSERT_NE(slot, nullptr);
        slots.push_back(worldBox(find(slot, "btn")));
        EXPECT_TRUE(inside(worldBox(slot), visible)) << symbol;
        EXPECT_FALSE(overlap(worldBox(find(slot, "count")), worldBox(target))) << symbol;
    }
    for (std::size_t i = 0; i + 1 < slots.size(); ++i)
        EXPECT_FALSE(overlap(slots[i], slots[i + 1]));
    world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, next.back());

    // The longest names in the result line: a caret drawn while the line is practised.
    tap(find(find(root, "slotHorizontal"), "btn"));
    world.engine().drag(stroke("Caret", 0.4f, 0, 0.4f));
    ASSERT_EQ(practice->getLastReading().name, "Caret");
    for (const char* label : {"textResult", "textTally"})
        EXPECT_TRUE(inside(worldBox(find(result, label)), worldBox(result)))
            << label << " spills off its plate";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PracticeScreenshots,
                         ::testing::Values(Shot{{640, 960}, "en"}, Shot{{640, 1136}, "en"},
                                           Shot{{640, 1386}, "en"}, Shot{{1536, 2048}, "en"},
                                           Shot{{640, 960}, "de"}, Shot{{640, 1136}, "de"},
                                           Shot{{640, 1386}, "de"}, Shot{{1536, 2048}, "de"},
                                           Shot{{640, 960}, "fr"}, Shot{{640, 960}, "es"}),
                         [](const ::testing::TestParamInfo<Shot>& shot) {
                             return std::string(shot.param.language) + "_" +
                                    testing_support::shapeName(shot.param.frame);
                         });

} // namespace
} // namespace screen_tests
