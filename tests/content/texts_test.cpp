// The language files and the game data, as the game reads them.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <rapidjson/document.h>

#include <string>

#include "tests/content/baked_files.h"

namespace {

using content_tests::readText;
using content_tests::resourceRoot;

// Each language file must hold all of these; a key added here is demanded of all four languages at
// once.
const char* const keys[] = {"score",
                            "best",
                            "gameover",
                            "highscore share1",
                            "highscore share2",
                            "video_money",
                            "shop",
                            "coin",
                            "items",
                            "heroes",
                            "buy",
                            "buy_items",
                            "slow_item",
                            "fire_item",
                            "ice_item",
                            "storm_item",
                            "tutorial",
                            "start",
                            "practice",
                            "practice_pick",
                            "practice_target",
                            "practice_seen",
                            "practice_empty",
                            "practice_hint",
                            "practice_hit",
                            "practice_miss",
                            "practice_read",
                            "practice_instead",
                            "practice_unknown",
                            "practice_tally",
                            "symbol_Caret",
                            "symbol_V",
                            "symbol_Horizontal",
                            "symbol_W",
                            "symbol_M",
                            "symbol_Custom1",
                            "symbol_Custom2"};

// The parameter is a language code that picks the file: "en" reads languages/en.json under the
// resource root.
class LanguageFile : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageFile, ParsesAndHoldsEveryKeyAsText) {
    const auto text = readText(resourceRoot() + "/languages/" + GetParam() + ".json");
    ASSERT_TRUE(text) << GetParam();
    rapidjson::Document doc;
    doc.Parse(text->c_str());
    ASSERT_FALSE(doc.HasParseError()) << GetParam();
    // RapidJSON asserts when members are looked up in a value that is not an object, so this check
    // comes before the loop.
    ASSERT_TRUE(doc.IsObject());
    for (const char* key : keys) {
        // A missing or non-text value stops the test for this language, since reading it would
        // trip a RapidJSON assertion; an empty text is only noted and the loop goes on.
        ASSERT_TRUE(doc.HasMember(key)) << GetParam() << " lacks " << key;
        ASSERT_TRUE(doc[key].IsString()) << GetParam() << ": " << key;
        EXPECT_GT(doc[key].GetStringLength(), 0u) << GetParam() << ": " << key;
    }
}

// The menu puts a line break in place of the eighth byte for the social captions: it must be a
// space, so the break falls between words and never inside a multi-byte letter.
TEST_P(LanguageFile, VideoCaptionBreaksBetweenWords) {
    const auto text = readText(resourceRoot() + "/languages/" + GetParam() + ".json");
    ASSERT_TRUE(text);
    rapidjson::Document doc;
    doc.Parse(text->c_str());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("video_money") && doc["video_money"].IsString());
    const std::string caption = doc["video_money"].GetString();
    // Guarantees index 7. With exactly eight bytes, caption[8] is the string's terminating null,
    // which is legal to read and counts as not a space.
    ASSERT_GE(caption.size(), 8u);
    // The index counts bytes, not letters: "Regarde une" has its space at 7, while an accented
    // letter before it would take two bytes in UTF-8 and shift it.
    EXPECT_EQ(caption[7], ' ') << GetParam() << ": \"" << caption << "\"";
    EXPECT_NE(caption[6], ' ');
    EXPECT_NE(caption[8], ' ');
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFile, ::testing::Values("en", "fr", "de", "es"));

// Both ends of the range are allowed prices.
struct PriceRange {
    const char* key;
    int low, high;
};

TEST(GameData, ItemsAndHeroesHaveFourReachablePrices) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((resourceRoot() + "/data.plist").c_str()));
    const pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict);
    for (const PriceRange& range : {PriceRange{"items", 20, 60}, PriceRange{"heros", 100, 400}}) {
        pugi::xml_node array;
        // A plist dict lists keys and values as alternating siblings, so a value is the node right
        // after its key. With no match the node stays null and its name is empty, which fails the
        // check below; with a repeated key the last one wins.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            if (std::string(k.text().get()) == range.key) array = k.next_sibling();
        }
        ASSERT_STREQ(array.name(), "array") << range.key;
        int count = 0;
        for (pugi::xml_node entry = array.first_child(); entry; entry = entry.next_sibling()) {
            // Nodes that are not elements are no entries and are not counted.
            if (entry.type() != pugi::node_element) continue;
            ASSERT_STREQ(entry.name(), "dict") << range.key;
            bool priced = false;
            for (pugi::xml_node k = entry.child("key"); k; k = k.next_sibling("key")) {
                if (std::string(k.text().get()) != "price") continue;
                const pugi::xml_node value = k.next_sibling();
                ASSERT_STREQ(value.name(), "integer") << range.key;
                // as_int() gives 0 for text it cannot read as a number, which falls below both
                // ranges and so fails as well.
                EXPECT_GE(value.text().as_int(), range.low) << range.key;
                EXPECT_LE(value.text().as_int(), range.high) << range.key;
                priced = true;
            }
            EXPECT_TRUE(priced) << range.key << " entry " << count;
            ++count;
        }
        // Four is the least; more entries pass if each is priced within the range.
        EXPECT_GE(count, 4) << range.key;
    }
}

} // namespace
