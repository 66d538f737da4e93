/*
 * Checks how a LanguageManager built from a language code finds its JSON file, and what its
 * lookups return when the code, the file or the key is unusable. Each test writes small files into
 * a resource root of its own, constructs a manager on them, then compares texts and captured log
 * lines. Two outcomes are kept apart: a code without a usable file falls back to English with one
 * log line, while a file that is found but broken logs another and answers with the key.
 */
#include "state/language_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/files.h"
#include "tests/support/fresh_state.h"

namespace {
const char* kFallbackLine = "language file not found! Using en.json as default!";
const char* kParseLine = "Language file parsing error!";

class LanguageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // "buy" stands twice on purpose, with different texts, so a lookup shows which of the two
        // entries wins.
        state.addResource("languages/en.json", R"({"score": "Score", "buy": "Buy", "buy": "Second buy"})");
        state.addResource("languages/de.json", R"({"score": "Punkte"})");
    }
    testing_support::FreshState state{"language"};
};

TEST_F(LanguageManagerTest, ReadsTheDevicesLanguage) {
    LanguageManager texts("de");
    EXPECT_EQ(texts.getStringForKey("score"), "Punkte");
    EXPECT_FALSE(state.logged(kFallbackLine));
}

TEST_F(LanguageManagerTest, FallsBackToEnglishWithALogLine) {
    LanguageManager texts("fr");
    EXPECT_EQ(texts.getStringForKey("score"), "Score");
    EXPECT_TRUE(state.logged(kFallbackLine));
}

TEST_F(LanguageManagerTest, KeysAreCaseSensitiveAndExact) {
    LanguageManager texts("en");
    EXPECT_EQ(texts.getStringForKey("score"), "Score");
    // A missing key reads as the key itself.
    EXPECT_EQ(texts.getStringForKey("Score"), "Score");
    // A prefix of a key and a key with a trailing space both count as missing, so lookups neither
    // trim nor match in part.
    EXPECT_EQ(texts.getStringForKey("scor"), "scor");
    EXPECT_EQ(texts.getStringForKey("score "), "score ");
    EXPECT_EQ(texts.getStringForKey("buy"), "Buy");
}

TEST_F(LanguageManagerTest, FirstOfDuplicateKeysCounts) {
    LanguageManager texts("en");
    EXPECT_EQ(texts.getStringForKey("buy"), "Buy");
}

TEST_F(LanguageManagerTest, AppendsTheLanguagesFolderAfterTheSearchPaths) {
    // A file of the same name in an earlier search folder is found first.
    state.addResource("iphone/de.json", R"({"score": "Vorn"})");
    eng::Files::getInstance()->setSearchPaths({"iphone"});
    LanguageManager texts("de");
    EXPECT_EQ(eng::Files::getInstance()->getSearchPaths(), (std::vector<std::string>{"iphone", "languages"}));
    EXPECT_EQ(texts.getStringForKey("score"), "Vorn");
    // The first manager already added "languages" to the shared search paths. A second one must
    // find it there and leave the list at two entries rather than grow it with each construction.
    LanguageManager again("de");
    EXPECT_EQ(eng::Files::getInstance()->getSearchPaths().size(), 2u);
}

TEST_F(LanguageManagerTest, CodesThatAreNotTwoLowerCaseLettersNeverNameAPath) {
    // Files a crafted code would reach if it were pasted into the name.
    state.addResource("x.json", R"({"score": "outside"})");
    state.addResource("languages/sub/x.json", R"({"score": "nested"})");
    state.addResource("languages/DE.json", R"({"score": "upper"})");
    for (const char* code : {"../x", "sub/x", "DE", "", "deu", "d", "/etc/passwd", "de\n"}) {
        // Cleared each round, so the fallback line has to come from this code and not from an
        // earlier one.
        state.log.clear();
        LanguageManager texts(code);
        EXPECT_EQ(texts.getStringForKey("score"), "Score") << code;
        EXPECT_TRUE(state.logged(kFallbackLine)) << code;
    }
}

struct BrokenCase {
    const char* name;
    std::string text;
};

TEST_F(LanguageManagerTest, BrokenFilesAreLoggedAndAnswerWithTheKey) {
    const BrokenCase cases[] = {
        {"truncated", R"({"score": "Sco)"},
        {"not json", "score = Score"},
        {"empty", ""},
        {"deeply nested", std::string(200000, '[')},
    };
    for (const BrokenCase& c : cases) {
        state.addResource("languages/xx.json", c.text);
        state.log.clear();
        // "xx" has the form of a valid code and its file exists, so this reaches the parser
        // instead of the English fallback. That is why the answer is "score" and not "Score".
        LanguageManager texts("xx");
        EXPECT_TRUE(state.logged(kParseLine)) << c.name;
        EXPECT_EQ(texts.getStringForKey("score"), "score") << c.name;
    }
}

TEST_F(LanguageManagerTest, ValidFilesOfTheWrongShapeAnswerWithTheKey) {
    // All three parse, so no error line is due, yet none holds a text under "score". The number 12
    // is not turned into "12", and the nested arrays, 100000 deep, must be survived without
    // running out of stack.
    const BrokenCase cases[] = {
        {"an array", R"(["score", "Score"])"},
        {"a number as text", R"({"score": 12})"},
        {"deeply nested but valid", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const BrokenCase& c : cases) {
        state.addResource("languages/xx.json", c.text);
        state.log.clear();
        LanguageManager texts("xx");
        EXPECT_FALSE(state.logged(kParseLine)) << c.name;
        EXPECT_EQ(texts.getStringForKey("score"), "score") << c.name;
    }
}

TEST_F(LanguageManagerTest, TextsKeepTheirBytes) {
    state.addResource("languages/ja.json",
                      "{\"score\": \"\xe3\x82\xb9\xe3\x82\xb3\xe3\x82\xa2\", \"nul\": \"a\\u0000b\"}");
    LanguageManager texts("ja");
    EXPECT_EQ(texts.getStringForKey("score"), "\xe3\x82\xb9\xe3\x82\xb3\xe3\x82\xa2");
    // The length 3 is needed: built from the literal alone, the string would end at the zero byte
    // and hold just "a".
    EXPECT_EQ(texts.getStringForKey("nul"), std::string("a\0b", 3));
}

} // namespace
