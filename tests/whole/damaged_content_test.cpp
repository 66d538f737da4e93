// The game program on damaged content: a copy of the baked resources with one
// file truncated, broken or missing. The game starts, runs its frames through the
// splash into the menu, says what is wrong in one line (on standard error and in
// its log file), and exits normally.

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "tests/support/headless_engine.h"
#include "tests/whole/child_process.h"

namespace {
namespace fs = std::filesystem;

// Past the splash (its sheets load at 2.5 s) and well into the menu.
constexpr const char* kFrames = "600";
// Forty seconds of play by the demo player: the menu, a run with enemies from the
// broken sheet, and what follows.
constexpr const char* kPlayFrames = "2400";
constexpr const char* kSheetFolders[] = {"iphonehd", "ipadhd"};

void truncateToHalf(const fs::path& file) {
    ASSERT_TRUE(fs::exists(file)) << file << " is not in the baked content";
    fs::resize_file(file, fs::file_size(file) / 2);
}

void truncateInSheetFolders(const fs::path& resources, const std::string& name) {
    for (const char* folder : kSheetFolders)
        truncateToHalf(resources / folder / name);
}

void removeItemPrices(const fs::path& resources) {
    const fs::path file = resources / "data.plist";
    std::string text = whole::readFile(file.string());
    const std::regex items(R"(<key>items</key>\s*<array>[\s\S]*?</array>)");
    ASSERT_TRUE(std::regex_search(text, items)) << "data.plist has no items to remove";
    text = std::regex_replace(text, items, "");
    std::ofstream(file, std::ios::trunc) << text;
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& resources)> apply;
    const char* line; // what the one line about it names
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"TruncatedSheetList", [](const fs::path& r) { truncateInSheetFolders(r, "key.plist"); }, "key.plist"},
    {"TruncatedSheetPicture", [](const fs::path& r) { truncateInSheetFolders(r, "enemy.png"); }, "enemy.png"},
    {"LanguageFileWithBadJson", [](const fs::path& r) { truncateToHalf(r / "languages" / "en.json"); },
     "Language file parsing error!"},
    {"DataWithoutItems", removeItemPrices, "\"items\""},
    {"MissingSound", [](const fs::path& r) { fs::remove(r / "sounds" / "button.wav"); }, "button.wav"},
};

struct GameRun {
    whole::Finished finished;
    std::string log; // <data-dir>/glyphfury.log
};

// A fresh copy of the baked content and a fresh data folder for each case.
class DamagedContent : public testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::HeadlessEngine::scratchFolder("damaged");
        resources = folder / "resources";
        fs::copy(TEST_RESOURCES, resources, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(folder); }

    GameRun runGame(std::vector<std::string> flags = {"--frames", kFrames}) const {
        const std::string data = (folder / "data").string();
        GameRun run;
        std::vector<std::string> arguments = {"--headless", "--seed", "1",           "--lang",          "en",
                                              "--data-dir", data,     "--resources", resources.string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        run.finished = whole::run(GAME_PROGRAM, arguments);
        run.log = whole::readFile(data + "/glyphfury.log");
        return run;
    }

    fs::path folder;
    fs::path resources;
};

void expectOneLine(const GameRun& run, const std::string& fragment) {
    const auto errors = whole::linesWith(run.finished.errors, fragment);
    EXPECT_EQ(errors.size(), 1u) << "standard error:\n" << run.finished.errors;
    EXPECT_EQ(whole::linesWith(run.log, fragment), errors) << "log file:\n" << run.log;
}

class OneDamage : public DamagedContent, public testing::WithParamInterface<Damage> {};

TEST_P(OneDamage, IsOneLineAndTheGameCarriesOn) {
    GetParam().apply(resources);
    if (HasFatalFailure()) return;
    const GameRun run = runGame();
    EXPECT_EQ(run.finished.exitCode, 0) << run.finished.errors;
    expectOneLine(run, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Whole, OneDamage, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(DamagedContent, AllDamagesAtOnceAreOneLineEachThroughPlay) {
    for (const Damage& damage : kDamages) {
        damage.apply(resources);
        if (HasFatalFailure()) return;
    }
    const GameRun run = runGame({"--demo", "--frames", kPlayFrames});
    EXPECT_EQ(run.finished.exitCode, 0) << run.finished.errors;
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        expectOneLine(run, damage.line);
    }
    // The demo got into a run: the tutorial, which starts it, has stored its flag.
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->open((folder / "data" / "settings.sqlite").string());
    EXPECT_EQ(store->getIntegerForKey("kShowTutorial", 0), 1);
    store->close();
}

// The lines above come from the damage, not from the content as baked.
TEST_F(DamagedContent, IntactContentNamesNoneOfTheDamagedFiles) {
    const GameRun run = runGame();
    EXPECT_EQ(run.finished.exitCode, 0) << run.finished.errors;
    for (const Damage& damage : kDamages) {
        EXPECT_TRUE(whole::linesWith(run.finished.errors, damage.line).empty()) << run.finished.errors;
    }
}

} // namespace
