// The symbol table: the lists the waves draw from, in the order a draw indexes them, and the
// templates the scene's recogniser is given.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/data_helper.h"
#include "game/symbols.h"
#include "recognizer/geometric_recognizer.h"

namespace game_tests {
namespace {

using namespace com::zelbo::glyphfury;

using Names = std::vector<std::string>;

TEST(Symbols, TheWavesDrawFromTheEverydayAndCustomListsInTheirOrder) {
    const DataHelper* data = DataHelper::getInstance();
    EXPECT_EQ(data->templateNames, (Names{"Caret", "V", "Horizontal", "W", "M"}));
    EXPECT_EQ(data->customNames, (Names{"Custom1", "Custom2"}));
}

// A place taken twice or skipped would leave an empty name in a list a spawn draws from.
TEST(Symbols, EachUseFillsEveryPlaceOfItsListOnce) {
    for (const SymbolUse use : {SymbolUse::Everyday, SymbolUse::Custom}) {
        std::multiset<std::size_t> places;
        for (const Symbol& symbol : kSymbols) {
            if (symbol.use == use) places.insert(symbol.place);
        }
        for (std::size_t place = 0; place < places.size(); ++place)
            EXPECT_EQ(places.count(place), 1u) << place;
    }
}

TEST(Symbols, TheNamesInPlayActivateSevenTemplatesAndNeitherVerticalNorZ) {
    DollarRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    recognizer.activateTemplates(symbolNamesInPlay());
    Names active;
    for (const auto& shape : recognizer.activeTemplates)
        active.push_back(shape.name);
    EXPECT_EQ(active, (Names{"Caret", "V", "Horizontal", "W", "M", "Custom1", "Custom2"}));
}

TEST(Symbols, EverySymbolHasAPictureOfItsOwn) {
    std::set<std::string> frames;
    for (const Symbol& symbol : kSymbols)
        EXPECT_TRUE(frames.insert(symbol.frame).second) << symbol.frame;
    EXPECT_EQ(findSymbol("Vertical"), nullptr);
    ASSERT_NE(findSymbol("Z"), nullptr);
    EXPECT_STREQ(findSymbol("Z")->frame, "z.png");
}

} // namespace
} // namespace game_tests
