// The spellbook through its touches: strokes read and judged against the picked symbol, the
// ghost of the matched template over the stroke, the counts of each symbol, the way back.

#include <cmath>

#include "content/symbol_paths.h"
#include "engine/scene/draw_node.h"
#include "engine/ui/text.h"
#include "game/game_scene.h"
#include "screens/menu_scene.h"
#include "screens/practice_scene.h"
#include "tests/screens/screen_fixture.h"

namespace screen_tests {
namespace {

using com::zelbo::glyphfury::MenuScene;
using com::zelbo::glyphfury::PracticeReader;
using com::zelbo::glyphfury::PracticeScene;
using DollarRecognizer::Path2D;

// The stroke a symbol's picture asks for, drawn on screen at `centre`.
std::vector<eng::Vec2> stroke(const std::string& symbol, eng::Vec2 centre = {320, 330}, float size = 300) {
    // An unknown symbol gives an empty stroke, so callers that take front() or back() of the
    // result need a known name.
    const content::SymbolPath* shape = content::findSymbolPath(symbol);
    std::vector<eng::Vec2> points;
    if (!shape) return points;
    // A path's origin lands on `centre`, and one unit of it spans `size`. With the defaults, a
    // point at (0.5, -0.5) goes to x = 320 + 0.5 * 300 = 470 and y = 330 - 0.5 * 300 = 180. The
    // sign of y is kept.
    for (const DollarRecognizer::Point2D& p : shape->points)
        points.emplace_back(centre.x + static_cast<float>(p.x) * size,
                            centre.y + static_cast<float>(p.y) * size);
    return points;
}

class PracticeTest : public ScreenTest {
protected:
    // A failed assertion in open() during SetUp keeps the test body from running, so tests may use
    // `practice` and `root` without checking them.
    void SetUp() override { open(); }
    // Kept apart from SetUp so that a test can start a second session midway. Both pointers are
    // set anew here; nodes found before the call belong to the earlier scene and must be looked up
    // again.
    void open() {
        world.show(PracticeScene::createScene());
        practice = world.layer<PracticeScene>();
        ASSERT_NE(practice, nullptr);
        root = practice->getRootNode();
        ASSERT_NE(root, nullptr);
    }
    // Picks through the slot's own button, so the button's wiring is tested too. A failed ASSERT
    // here leaves this helper but not the calling test, which goes on with the wrong symbol
    // picked.
    void pick(const std::string& symbol) {
        tap(find(find(root, "slot" + symbol), "btn"));
        ASSERT_EQ(practice->getPicked(), symbol);
    }
    void draw(const std::string& symbol) { world.engine().drag(stroke(symbol)); }
    // A missing node and a node that is no Text both end as null after the cast. The "(no ...)"
    // string then makes the comparison fail with a message that says which name was sought.
    std::string shown(const std::string& name) const {
        auto* text = dynamic_cast<eng::Text*>(find(root, name));
        return text ? text->getString() : "(no " + name + ")";
    }
    std::string countOf(const std::string& symbol) const {
        // The search starts from the symbol's slot because the label is called "count" in each of
        // them; a search from the root could not tell them apart.
        auto* text = dynamic_cast<eng::Text*>(find(find(root, "slot" + symbol), "count"));
        return text ? text->getString() : "(no count)";
    }

    PracticeScene* practice = nullptr;
    eng::Node* root = nullptr;
};

// Pairs points by index, so `b` must be at least as long as `a`; distances of 3 and 5 give 4. Two
// empty paths give 0/0, a NaN, which fails the comparisons below instead of passing as a perfect
// match.
double meanDistance(const Path2D& a, const Path2D& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += std::hypot(a[i].x - b[i].x, a[i].y - b[i].y);
    return total / static_cast<double>(a.size());
}

TEST_F(PracticeTest, AVDrawnOverThePickedVIsAHitWithItsGhostLaidOverTheStroke) {
    pick("V");
    draw("V");
    const auto& reading = practice->getLastReading();
    EXPECT_EQ(reading.name, "V");
    EXPECT_EQ(world.countEffect("sounds/slashed.wav"), 1) << "a hit sounds as a slash in a run does";
    EXPECT_EQ(practice->getTries("V"), 1);
    EXPECT_EQ(practice->getHits("V"), 1);
    EXPECT_EQ(shown("textVerdict"), "Hit!");
    // The expected text is built from the reading's own score, so this pins the wording and the
    // rounding, not how well the stroke matched: a score of 0.873 must show as 87 %.
    EXPECT_EQ(shown("textResult"), "Read as V, " + std::to_string(std::lround(reading.score * 100)) + " %");
    EXPECT_EQ(countOf("V"), "1/1");

    // The ghost lies over the stroke point by point as the recogniser compared them: its
    // distance from the stroke is the one the score was made from.
    ASSERT_EQ(reading.ghost.size(), reading.stroke.size());
    const PracticeReader reader;
    // The score is 1 - distance / halfDiagonal, so with a half diagonal of 100 a mean distance of
    // 10 would have to come with 0.9. The tolerance leaves room for rounding only: a ghost turned
    // by a slightly different angle, or paired with the stroke in the opposite direction, would
    // miss it.
    EXPECT_NEAR(1 - meanDistance(reading.stroke, reading.ghost) / reader.getRecognizer().halfDiagonal,
                reading.score, 1e-9);
    // Turned back to the player's way up: a V drawn reads as a V, not as the upside-down template.
    EXPECT_LT(meanDistance(reading.stroke, reading.ghost), 20);
    ASSERT_NE(practice->getGhostNode(), nullptr);
    EXPECT_EQ(practice->getGhostNode()->getChildren().size(), 1u);
    EXPECT_FALSE(find(find(root, "cardSeen"), "textEmpty")->isVisible());
}

TEST_F(PracticeTest, AWDrawnWhileVIsPickedIsAMissThatNamesTheW) {
    pick("V");
    draw("W");
    const auto& reading = practice->getLastReading();
    EXPECT_EQ(reading.name, "W");
    EXPECT_EQ(world.countEffect("sounds/slashed.wav"), 0);
    EXPECT_EQ(practice->getTries("V"), 1);
    EXPECT_EQ(practice->getHits("V"), 0);
    EXPECT_EQ(practice->getTries("W"), 0) << "the try belongs to the symbol being practised";
    EXPECT_EQ(shown("textVerdict"), "Miss!");
    EXPECT_EQ(shown("textResult"),
              "You drew W instead, " + std::to_string(std::lround(reading.score * 100)) + " %");
    EXPECT_EQ(countOf("V"), "0/1");
    EXPECT_FALSE(reading.ghost.empty()) << "the W's template is shown over the stroke";
}

TEST_F(PracticeTest, TriesAndHitsAreCountedPerSymbolForTheSession) {
    struct Try {
        const char* picked;
        const char* drawn;
    };
    // V gets three tries, of which the W is a miss, hence 2/3. The W drawn there and the V drawn
    // for Custom2 must leave their own symbols' counts alone, so W stays at 0/0 and V does not
    // reach 3/4.
    const Try tries[] = {{"V", "V"},
                         {"V", "W"},
                         {"V", "V"},
                         {"M", "M"},
                         {"Custom2", "V"},
                         {"Custom1", "Custom1"},
                         {"Horizontal", "Horizontal"}};
    for (const Try& t : tries) {
        // V is picked again before its second and third stroke, so picking a symbol already picked
        // must not reset its counts.
        pick(t.picked);
        draw(t.drawn);
    }
    EXPECT_EQ(countOf("V"), "2/3");
    EXPECT_EQ(countOf("M"), "1/1");
    EXPECT_EQ(countOf("Custom2"), "0/1");
    EXPECT_EQ(countOf("Custom1"), "1/1");
    EXPECT_EQ(countOf("Horizontal"), "1/1");
    EXPECT_EQ(countOf("W"), "0/0");
    EXPECT_EQ(countOf("Caret"), "0/0");
    // The tally line speaks of the picked symbol, which is Horizontal after the loop. Going back
    // to V must bring its old numbers up and add no try.
    pick("V");
    EXPECT_EQ(shown("textTally"), "V   Hits 2   Tries 3");

    // A session lasts as long as the screen is open.
    open();
    EXPECT_EQ(countOf("V"), "0/0");
    EXPECT_EQ(practice->getTries("V"), 0);
}

TEST_F(PracticeTest, PickingMarksOnlyThePickedSlot) {
    EXPECT_EQ(practice->getPicked(), "Caret") << "the row's first symbol to begin with";
    pick("W");
    // Checks the other rings as well as W's: Caret's, picked at the start, has to go out when W's
    // lights up.
    for (const std::string& symbol : PracticeScene::symbols()) {
        EXPECT_EQ(find(find(root, "slot" + symbol), "ring")->isVisible(), symbol == "W") << symbol;
    }
    EXPECT_EQ(shown("textTally"), "W   Hits 0   Tries 0");
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 1);
}

TEST_F(PracticeTest, ATapIsNoTryAndAStraightUpLineIsAMissReadAsNothing) {
    pick("Horizontal");
    // A touch that ends where it began leaves the prompt standing and counts nothing, unlike the
    // line below, which is a real stroke and costs a try.
    world.engine().tap({320, 300});
    EXPECT_EQ(practice->getTries("Horizontal"), 0);
    EXPECT_EQ(shown("textVerdict"), "Draw it anywhere");

    // No width: the recogniser cannot stretch it to a square and names nothing.
    world.engine().drag({{320, 200}, {320, 300}, {320, 400}, {320, 500}});
    // The recogniser's plain form returns "Unknown" with a score of 1.0 when no template comes
    // closer than its starting distance. The result line therefore has to go by the name; a text
    // made from the score would claim 100 %.
    EXPECT_EQ(practice->getLastReading().name, "Unknown");
    EXPECT_EQ(practice->getTries("Horizontal"), 1);
    EXPECT_EQ(practice->getHits("Horizontal"), 0);
    EXPECT_EQ(shown("textVerdict"), "Miss!");
    EXPECT_EQ(shown("textResult"), "Not read as any symbol");
    EXPECT_TRUE(practice->getGhostNode()->getChildren().empty());
    EXPECT_TRUE(find(find(root, "cardSeen"), "textEmpty")->isVisible());
}

// As in play: a mouse's level line is the horizontal symbol, shown over its template.
TEST_F(PracticeTest, ALevelLineIsReadAsTheHorizontalAsInPlay) {
    pick("Horizontal");
    world.engine().drag({{100, 300}, {200, 300}, {300, 300}, {400, 300}});
    const com::zelbo::glyphfury::PracticeReading& reading = practice->getLastReading();
    EXPECT_EQ(reading.name, "Horizontal");
    EXPECT_EQ(practice->getHits("Horizontal"), 1);
    EXPECT_EQ(shown("textVerdict"), "Hit!");
    EXPECT_FALSE(reading.ghost.empty());
    ASSERT_FALSE(reading.stroke.empty());
    for (const DollarRecognizer::Point2D& p : reading.stroke) {
        // The line has no height, so a stretch by its height would divide by zero. Comparing y
        // with 0.0 exactly also catches NaN, which equals nothing.
        EXPECT_TRUE(std::isfinite(p.x) && p.y == 0.0) << p.x << "," << p.y;
    }
    EXPECT_FALSE(practice->getGhostNode()->getChildren().empty());
    EXPECT_FALSE(find(find(root, "cardSeen"), "textEmpty")->isVisible());
}

TEST_F(PracticeTest, ASecondFingerDoesNotJoinTheStroke) {
    pick("V");
    // The last argument of touch() is the finger. Were finger 2's points at x = 600 mixed in, the
    // path would jump aside between the points of the V and no longer read as one.
    const std::vector<eng::Vec2> v = stroke("V");
    world.engine().touch(eng::EventDispatcher::TouchPhase::Began, v.front(), 1);
    world.engine().touch(eng::EventDispatcher::TouchPhase::Began, {600, 100}, 2);
    // Stops before the last point, which arrives with the Ended touch: of five points, 1 to 3 are
    // moves and 4 is the lift. Writing `i + 1 <` avoids the unsigned wrap that `size() - 1` would
    // have on an empty stroke.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        world.engine().touch(eng::EventDispatcher::TouchPhase::Moved, v[i], 1);
        world.engine().touch(eng::EventDispatcher::TouchPhase::Moved, {600, 120 + static_cast<float>(i)}, 2);
    }
    // Finger 2 lifts first, while finger 1 is still down; the other order would not show whether a
    // foreign lift ends the stroke.
    world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, {600, 300}, 2);
    EXPECT_EQ(practice->getTries("V"), 0) << "the second finger's lift ends nothing";
    world.engine().touch(eng::EventDispatcher::TouchPhase::Ended, v.back(), 1);
    EXPECT_EQ(practice->getLastReading().name, "V");
    EXPECT_EQ(practice->getHits("V"), 1);
}

TEST_F(PracticeTest, TheBackButtonAndTheBackKeyReturnToTheMenu) {
    tap(find(root, "btnBack"));
    // Gives the change of scene time to finish before the new layer is asked for.
    world.engine().advance(0.6f);
    auto* menu = world.layer<MenuScene>();
    ASSERT_NE(menu, nullptr);

    tap(find(menu->getRootNode(), "btnPractice"));
    world.engine().advance(0.6f);
    ASSERT_NE(world.layer<PracticeScene>(), nullptr) << "the menu's book opens the spellbook";
    // The taps on the two buttons above may have clicked as well; clearing here makes the count at
    // the end belong to the back key alone.
    world.clearSounds();
    world.engine().key(eng::KeyCode::Back);
    world.engine().advance(0.6f);
    EXPECT_NE(world.layer<MenuScene>(), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isEnding())
        << "the back key leaves the spellbook, not the game";
    EXPECT_EQ(world.countEffect("sounds/button.wav"), 1);
}

// The spellbook reads strokes exactly as a run does.
TEST_F(PracticeTest, TheReaderAnswersAsTheGameDoes) {
    // Replaces the spellbook that SetUp opened, so `practice` and `root` are not used from here
    // on.
    world.show(com::zelbo::glyphfury::GameScene::createScene());
    auto* game = world.layer<com::zelbo::glyphfury::GameScene>();
    ASSERT_NE(game, nullptr);
    const DollarRecognizer::GeometricRecognizer gameRecognizer = game->getGm();
    const PracticeReader reader;
    const auto& ours = reader.getRecognizer().activeTemplates;
    // Order matters as well as content: the search keeps the first of two equally distant
    // templates, so the same set in another order could name a different symbol.
    ASSERT_EQ(ours.size(), gameRecognizer.activeTemplates.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].name, gameRecognizer.activeTemplates[i].name);
        EXPECT_EQ(ours[i].points, gameRecognizer.activeTemplates[i].points);
    }
    for (const std::string& symbol : PracticeScene::symbols()) {
        SCOPED_TRACE(symbol);
        for (const std::string& drawn : PracticeScene::symbols()) {
            Path2D points;
            for (const eng::Vec2& p : stroke(drawn))
                points.emplace_back(p.x, p.y);
            // recognize() is given the stroke last point first, as the game hands it over, while
            // read() gets it as drawn and has to account for the direction itself.
            const Path2D reversed(points.rbegin(), points.rend());
            const auto expected = gameRecognizer.recognize(reversed, "goldenSearch");
            const auto reading = reader.read(points);
            EXPECT_EQ(reading.name, expected.name);
            // Compared without a tolerance: the reader must arrive at the same double, not merely
            // at the same percentage.
            EXPECT_EQ(reading.score, expected.score);
        }
    }
}

// The angle the ghost is turned by is where the recogniser's own search ends.
TEST(PracticeReading, TheSettledAngleGivesTheSearchsBestDistance) {
    const PracticeReader reader;
    const DollarRecognizer::GeometricRecognizer& gm = reader.getRecognizer();
    for (const std::string& drawn : PracticeScene::symbols()) {
        Path2D points;
        for (const eng::Vec2& p : stroke(drawn))
            points.emplace_back(p.x, p.y);
        // Normalised once per drawing and then held against each active template, poor matches
        // such as a V against the W included, since the angle search has to agree there too.
        const Path2D normalised = gm.normalizePath(Path2D(points.rbegin(), points.rend()));
        for (const DollarRecognizer::GestureTemplate& t : gm.activeTemplates) {
            const double angle = com::zelbo::glyphfury::settledAngle(gm, normalised, t);
            // Exact equality again: an angle from a search that stopped a step earlier or later
            // would generally give another distance, and the ghost would no longer lie where the
            // score was measured.
            EXPECT_EQ(gm.distanceAtAngle(normalised, t, angle), gm.distanceAtBestAngle(normalised, t))
                << drawn << " against " << t.name;
        }
    }
}

} // namespace
} // namespace screen_tests
