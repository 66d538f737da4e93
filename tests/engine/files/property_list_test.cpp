/*
 * Feeds property list text to parsePropertyList and checks the PropertyListResult that comes back.
 * Good input must give ok() and a tree of Value objects under root, which the tests walk by key or
 * index. Bad input must give an error text, and the table of malformed cases also demands a null
 * root, so no half-read tree gets out. The later tests stress the limits with cut-off text, very
 * deep nesting, random bytes and overlong keys.
 */
#include "engine/files/property_list.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using eng::parsePropertyList;
using eng::PropertyListResult;
using eng::Value;

// Passes the size along with the data, so zero bytes inside the text, as in the random input
// below, do not end it early.
PropertyListResult parse(const std::string& text) {
    return parsePropertyList(text.data(), text.size());
}

const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.invalid/plist.dtd">
<plist version="1.0">
<dict>
    <key>texture</key><string>enemy.png</string>
    <!-- a comment between entries -->
    <key>frames</key>
    <dict>
        <key>enemy_1_left_01.png</key>
        <dict><key>x</key><integer>0</integer><key>y</key><integer>-12</integer>
              <key>w</key><integer>96</integer><key>h</key><integer>+120</integer></dict>
    </dict>
    <key>scale</key><real>0.5</real>
    <key>enabled</key><true/>
    <key>hidden</key><false></false>
    <key>prices</key><array><integer>100</integer><real>2.5e1</real><string>free</string><array/></array>
    <key>escaped</key><string>a &amp; b &lt;c&gt;</string>
    <key>cdata</key><string><![CDATA[<not markup>]]></string>
    <key>spaces</key><string>  </string>
    <key>empty</key><string/>
    <key>split</key><string>ab<!-- x -->cd</string>
</dict>
</plist>
)";

TEST(PropertyListTest, ReadsEveryKindOfValue) {
    const PropertyListResult result = parse(kSheet);
    // Stops the test here on failure, since the lookups below rely on a filled map and the message
    // shows the parser's own error.
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.root.getType(), Value::Type::Map);
    const eng::ValueMap& root = result.root.asValueMap();
    EXPECT_EQ(root.at("texture").asString(), "enemy.png");

    const eng::ValueMap& frame = root.at("frames").asValueMap().at("enemy_1_left_01.png").asValueMap();
    // The element name decides the type: <integer> gives Integer and <real> gives Float, so the
    // checks look at getType as well as the converted number.
    EXPECT_EQ(frame.at("x").getType(), Value::Type::Integer);
    EXPECT_EQ(frame.at("y").asInt(), -12);
    EXPECT_EQ(frame.at("w").asInt(), 96);
    EXPECT_EQ(frame.at("h").asInt(), 120);

    EXPECT_EQ(root.at("scale").getType(), Value::Type::Float);
    EXPECT_DOUBLE_EQ(root.at("scale").asDouble(), 0.5);
    EXPECT_EQ(root.at("enabled").getType(), Value::Type::Bool);
    EXPECT_TRUE(root.at("enabled").asBool());
    EXPECT_FALSE(root.at("hidden").asBool());

    const eng::ValueVector& prices = root.at("prices").asValueVector();
    ASSERT_EQ(prices.size(), 4u);
    EXPECT_EQ(prices[0].asInt(), 100);
    // The source text is 2.5e1, so exponents must be understood: 2.5 times 10 is 25.
    EXPECT_DOUBLE_EQ(prices[1].asDouble(), 25.0);
    EXPECT_EQ(prices[2].asString(), "free");
    EXPECT_EQ(prices[3].getType(), Value::Type::Vector);
    EXPECT_TRUE(prices[3].asValueVector().empty());

    EXPECT_EQ(root.at("escaped").asString(), "a & b <c>");
    EXPECT_EQ(root.at("cdata").asString(), "<not markup>");
    // Blanks inside a <string> are content and must survive, although the line breaks and
    // indentation between elements of the same sheet are ignored.
    EXPECT_EQ(root.at("spaces").asString(), "  ");
    EXPECT_EQ(root.at("empty").getType(), Value::Type::String);
    EXPECT_EQ(root.at("empty").asString(), "");
    // The comment in the middle splits the text into "ab" and "cd"; both pieces must be joined,
    // not just the first one taken.
    EXPECT_EQ(root.at("split").asString(), "abcd");
}

TEST(PropertyListTest, AcceptsARootWithoutThePlistElement) {
    const PropertyListResult map = parse("<dict><key>a</key><integer>1</integer></dict>");
    ASSERT_TRUE(map.ok()) << map.error;
    EXPECT_EQ(map.root.asValueMap().at("a").asInt(), 1);

    const PropertyListResult list = parse("<plist><array><string>x</string></array></plist>");
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_EQ(list.root.asValueVector().at(0).asString(), "x");
}

TEST(PropertyListTest, LaterDuplicateKeysWin) {
    const PropertyListResult result =
        parse("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.root.asValueMap().at("a").asInt(), 2);
}

struct MalformedCase {
    const char* name;
    std::string text;
    // Only a fragment of the message is compared, so its wording or byte position may change
    // around that fragment.
    const char* errorMentions;
};

TEST(PropertyListTest, MalformedInputIsReportedNotRead) {
    // The cases cover both broken XML and well-formed XML that breaks the property list rules. For
    // example, 99999999999 is all digits and so passes as a whole number, but it is larger than
    // 2147483647, the most a 32-bit int holds, and must be refused rather than wrapped.
    const MalformedCase cases[] = {
        {"empty input", "", "No document element"},
        {"only whitespace", "  \n ", "No document element"},
        {"not xml", "hello, world", "No document element"},
        {"unclosed element", "<plist><dict><key>a</key><integer>1</integer>", "at byte"},
        {"mismatched end tag", "<plist><dict></array></plist>", "at byte"},
        {"empty plist element", "<plist version=\"1.0\"></plist>", "empty <plist>"},
        {"key without a value", "<dict><key>a</key></dict>", "<key> \"a\" has no value"},
        {"two keys in a row", "<dict><key>a</key><key>b</key><integer>1</integer></dict>", "has no value"},
        {"value without a key", "<dict><integer>1</integer></dict>", "without a <key>"},
        {"key outside a dict", "<array><key>a</key></array>", "outside a <dict>"},
        {"unknown element", "<dict><key>a</key><date>2020-01-01</date></dict>", "unknown element <date>"},
        {"integer with letters", "<array><integer>12x</integer></array>", "not a whole number"},
        {"real integer", "<array><integer>1.5</integer></array>", "not a whole number"},
        {"empty integer", "<array><integer/></array>", "not a whole number"},
        {"integer out of range", "<array><integer>99999999999</integer></array>", "out of range"},
        {"real that is text", "<array><real>fast</real></array>", "not a number"},
        {"text inside true", "<array><true>yes</true></array>", "must be empty"},
        {"element inside a string", "<array><string>a<b/>c</string></array>", "<b> inside <string>"},
        {"element inside a key", "<dict><key><string>k</string></key><true/></dict>", "inside <key>"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PropertyListResult result = parse(c.text);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.root.isNull());
        EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << result.error;
    }
}

// Every cut of a good file before its last element closes must fail cleanly.
TEST(PropertyListTest, EveryTruncationIsRejected) {
    const std::string whole = kSheet;
    // The loop stops short of the closing </plist>, so even the longest cut, which already
    // contains the whole outer <dict>, must fail because <plist> is still open.
    const std::size_t end = whole.rfind("</plist>");
    for (std::size_t length = 0; length < end; ++length) {
        // The rest of the sheet still follows in memory after length bytes, so the parser must go
        // by the length it is given and not by a terminator.
        const PropertyListResult result = parsePropertyList(whole.data(), length);
        EXPECT_FALSE(result.ok()) << "accepted the first " << length << " bytes";
    }
}

TEST(PropertyListTest, DeepNestingIsBoundedNotRecursedWithoutLimit) {
    // The 100000 arrays are all properly closed, so depth is the only reason to refuse them. A
    // parser recursing once per level without a limit could run out of stack here.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "<array>";
    for (int i = 0; i < 100000; ++i)
        text += "</array>";
    const PropertyListResult result = parse(text);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("nesting"), std::string::npos) << result.error;

    // Guards the other side of the limit: 64 levels must still be accepted, so the bound cannot be
    // lowered beneath that.
    std::string shallow;
    for (int i = 0; i < 64; ++i)
        shallow += "<array>";
    for (int i = 0; i < 64; ++i)
        shallow += "</array>";
    EXPECT_TRUE(parse(shallow).ok());
}

TEST(PropertyListTest, RandomBytesFailWithoutCrashing) {
    // A fixed seed gives the same bytes on every run, so a failing round can be repeated. Lengths
    // run from 0 to 511, and empty input must fail too.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(static_cast<std::size_t>(random() % 512), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        const PropertyListResult result = parse(bytes);
        EXPECT_FALSE(result.ok());
    }
}

// The error goes into a single log line: input text quoted in it is cut short and
// loses its line breaks.
TEST(PropertyListTest, ErrorsStayOnOneShortLine) {
    // Far longer than the 200 byte bound below, so quoting the key in full would fail the test.
    // The first two inputs fail for a key without a value, the third because a line break splits
    // its number.
    const std::string longKey(5000, 'k');
    for (const std::string& text : std::vector<std::string>{"<dict><key>line one\nline two</key></dict>",
                                                            "<dict><key>" + longKey + "</key></dict>",
                                                            "<array><integer>1\r\n2</integer></array>"}) {
        const PropertyListResult result = parse(text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\r'), std::string::npos) << result.error;
        EXPECT_LT(result.error.size(), 200u) << result.error;
    }
}

} // namespace
