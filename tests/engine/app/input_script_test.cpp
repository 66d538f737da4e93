// The script reader: what it accepts, and the one line it logs for what it refuses.
#include "engine/app/input_script.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/support/captured_log.h"
#include "tests/support/headless_engine.h"

namespace {

class ScriptReader : public testing::Test {
protected:
    testing_support::CapturedLog log;
    // Bound to the captured log's own list, so clearing lines empties the log itself. It stands
    // after log because members are initialised in the order they are declared.
    std::vector<std::string>& lines = log.lines;
};

TEST_F(ScriptReader, ReadsEveryKindInFrameOrder) {
    // Six lines give four inputs: the comment line and the empty one yield nothing, and "# lifted"
    // is dropped from the end of its line. Two inputs may share frame 4, and the last frame number
    // is 2^64 - 1, the largest a 64-bit count can hold.
    const auto script = eng::InputScript::parse("# a tap, a key and the end\n"
                                                "0 down 1 320 568.5\n"
                                                "\n"
                                                "4 up 1 320 568.5  # lifted\n"
                                                "4 key back\n"
                                                "18446744073709551615 end\n");
    ASSERT_TRUE(script);
    const auto& inputs = script->inputs();
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[0].kind, eng::ScriptedInput::Kind::Down);
    EXPECT_EQ(inputs[0].position, eng::Vec2(320, 568.5f));
    EXPECT_EQ(inputs[1].frame, 4u);
    EXPECT_EQ(inputs[2].key, eng::KeyCode::Back);
    EXPECT_EQ(inputs[3].frame, 18446744073709551615ull);
    EXPECT_TRUE(lines.empty());
}

struct Refused {
    const char* name;
    std::string text;
    std::string line;
};

TEST_F(ScriptReader, RefusesABadLineWithOneShortLine) {
    // Behind the 9 bytes of "0 down 1 " this makes a line of 10485760 + 9 = 10485769 bytes, the
    // newline not counted. The log quotes the first 60 bytes, which are those 9 and 51 of the x's.
    const std::string huge(10 * 1024 * 1024, 'x');
    const Refused cases[] = {
        // Mended: a stream read "-5" as a frame near 1.8e19.
        {"NegativeFrame", "-5 down 1 100 200\n", "SCRIPT: line 1: frames count from 0, got \"-5\""},
        {"NegativeZero", "0 move 1 1 1\n-0 end\n", "SCRIPT: line 2: frames count from 0, got \"-0\""},
        {"FrameBeyondRange", "18446744073709551616 end\n", "SCRIPT: line 1: expected a frame number"},
        {"FrameWithLetters", "12abc end\n", "SCRIPT: line 1: expected a frame number"},
        {"DashWithoutDigits", "-x end\n", "SCRIPT: line 1: expected a frame number"},
        // Mended: a 10 MB bad line went whole into the log.
        {"HugeLine", "0 down 1 " + huge + "\n",
         "SCRIPT: line 1: cannot read \"0 down 1 " + std::string(51, 'x') + "...\" (10485769 bytes)"},
        {"ControlCharacters", "0 jump\x1b[2J\n", "SCRIPT: line 1: cannot read \"0 jump?[2J\""},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.name);
        // The cases share one captured log, so it is emptied before each parse. The comparison
        // below takes the whole list and thus also fails on a second line.
        lines.clear();
        EXPECT_FALSE(eng::InputScript::parse(refused.text));
        EXPECT_EQ(lines, std::vector<std::string>{refused.line});
    }
}

TEST_F(ScriptReader, AQuotedLineIsNeverCutInsideALetter) {
    // 'é' is two bytes; the cut would fall between them.
    const std::string line = "0 " + std::string(57, 'x') + "\xC3\xA9" + std::string(20, 'y');
    // "0 " and 57 x's fill 59 bytes, so a cut at 60 would keep just the first byte of the letter.
    // The quote must stop at 59 instead, while the size still tells the full line: 2 + 57 + 2 + 20
    // = 81 bytes.
    EXPECT_FALSE(eng::InputScript::parse(line));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "SCRIPT: line 1: cannot read \"0 " + std::string(57, 'x') + "...\" (81 bytes)");
}

// Mended: a folder read as an empty script, and the run went on without one.
TEST_F(ScriptReader, RefusesWhatIsNotAFile) {
    // The folder exists, so opening it as a path may succeed. It needs its own refusal, with a
    // message different from the one for the missing file below.
    const std::string folder = testing_support::HeadlessEngine::scratchFolder("input_script");
    EXPECT_FALSE(eng::InputScript::load(folder));
    EXPECT_EQ(lines, std::vector<std::string>{"SCRIPT: " + folder + " is not a file"});
    lines.clear();
    // The name is appended directly, without a separator, and nothing in this test creates such a
    // file.
    EXPECT_FALSE(eng::InputScript::load(folder + "none.script"));
    EXPECT_EQ(lines, std::vector<std::string>{"SCRIPT: cannot read " + folder + "none.script"});
    std::filesystem::remove_all(folder);
}

} // namespace
