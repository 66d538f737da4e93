/*
 * Checks how Files finds, reads and reports resources, using a small folder tree built on disk for
 * each test. Files is reached through getInstance, so its search paths, resource root and writable
 * path outlast a test, and the fixture has to reset them afterwards. The lookup tests set search
 * paths, ask for a name and compare the content, since each x.txt says which folder it lies in. A
 * log sink gathers the lines written meanwhile, so failures can be checked by count and opening
 * words.
 */
#include "engine/files/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/headless_engine.h"

namespace {

namespace fs = std::filesystem;
using eng::Files;

// Parent folders are made first, because opening an ofstream does not create them. Binary mode
// keeps bytes such as \r\n unchanged, and the temporary stream closes at the end of its statement,
// so the file is complete on return.
void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A resource tree where "x.txt" exists in several places, each saying where it is.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps the trees of different tests apart. Paths
        // are built by plain concatenation, so _root has to end in a slash.
        _root = testing_support::HeadlessEngine::scratchFolder(
            std::string("files_test/") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        writeFile(_root + "res/x.txt", "root");
        writeFile(_root + "res/a/x.txt", "a");
        writeFile(_root + "res/b/x.txt", "b");
        writeFile(_root + "res/b/only_b.txt", "only b");
        writeFile(_root + "elsewhere/x.txt", "elsewhere");
        fs::create_directories(_root + "res/a/folder.txt");
        files()->setResourceRoot(_root + "res");
        files()->setSearchPaths({});
        // Installed last, so lines logged by the setup calls above are not counted. The sink
        // captures this, so TearDown must remove it before the fixture is destroyed.
        eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
    }

    void TearDown() override {
        eng::Log::setSink(nullptr);
        files()->setSearchPaths({});
        files()->setResourceRoot("");
        files()->setWritablePath("");
    }

    static Files* files() { return Files::getInstance(); }
    std::string found(const std::string& name) const { return files()->getStringFromFile(name); }

    std::string _root;
    std::vector<std::string> _log;
};

struct SearchCase {
    const char* name;
    std::vector<std::string> searchPaths;
    const char* file;
    const char* expectedContent;
};

TEST_F(FilesTest, SearchPathsAreTriedInOrderThenTheRoot) {
    const std::string elsewhere = _root + "elsewhere";
    // With paths a, b the name only_b.txt is missing from res/a, so res/b answers with "only b".
    // For folder.txt, res/a holds just a folder of that name and neither res/b nor the root has
    // one, so the content is empty.
    const SearchCase cases[] = {
        {"no search paths: the root", {}, "x.txt", "root"},
        {"first search path wins", {"a", "b"}, "x.txt", "a"},
        {"order decides", {"b", "a"}, "x.txt", "b"},
        {"trailing slashes are optional", {"b/", "a/"}, "x.txt", "b"},
        {"falls through to a later path", {"a", "b"}, "only_b.txt", "only b"},
        {"absolute search path", {elsewhere, "a"}, "x.txt", "elsewhere"},
        {"missing search path is skipped", {"nope", "b"}, "x.txt", "b"},
        {"a folder is not a file", {"a", "b"}, "folder.txt", ""},
        {"names may hold folders", {}, "b/only_b.txt", "only b"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        files()->setSearchPaths(c.searchPaths);
        EXPECT_EQ(found(c.file), c.expectedContent);
    }
}

TEST_F(FilesTest, AddSearchPathAppendsOrGoesFirst) {
    files()->setSearchPaths({"b"});
    files()->addSearchPath("a");
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(found("x.txt"), "b");
    files()->addSearchPath("a", true);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(found("x.txt"), "a");
    files()->setSearchPaths({"b"});
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"b"}));
}

// Search paths follow the root: changing the root later moves them with it.
TEST_F(FilesTest, RelativeSearchPathsFollowTheRoot) {
    // The tree under other holds x.txt only in its a folder, so reading "other a" shows that the
    // path a, set while the root was still res, is resolved against the new root.
    writeFile(_root + "other/a/x.txt", "other a");
    files()->setSearchPaths({"a"});
    files()->setResourceRoot(_root + "other/");
    EXPECT_EQ(files()->getResourceRoot(), _root + "other/");
    EXPECT_EQ(found("x.txt"), "other a");
}

TEST_F(FilesTest, FullPathsAndExistence) {
    files()->setSearchPaths({"a"});
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), _root + "res/a/x.txt");
    EXPECT_EQ(files()->fullPathForFilename(_root + "elsewhere/x.txt"), _root + "elsewhere/x.txt");
    EXPECT_EQ(files()->fullPathForFilename(_root + "elsewhere/none.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename("none.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    EXPECT_FALSE(files()->isFileExist("only_b.txt"));
    EXPECT_TRUE(files()->isFileExist("b/only_b.txt"));
    EXPECT_FALSE(files()->isFileExist("folder.txt"));
    EXPECT_TRUE(_log.empty()) << "lookups leave logging to their callers";
}

// Found names are remembered, so a changed tree only shows after the search paths or
// the root change; a file gone since it was found is looked for again when read.
TEST_F(FilesTest, FoundNamesAreRememberedUntilTheSearchChanges) {
    files()->setSearchPaths({"a", "b"});
    EXPECT_EQ(found("only_b.txt"), "only b");
    // res/a comes before res/b, so a fresh search would return this new file; the next read must
    // still give the remembered one.
    writeFile(_root + "res/a/only_b.txt", "now in a");
    EXPECT_EQ(found("only_b.txt"), "only b");
    // No folder c exists in the tree; adding it serves only to make Files forget the names it
    // found.
    files()->addSearchPath("c");
    EXPECT_EQ(found("only_b.txt"), "now in a");

    fs::remove(_root + "res/a/only_b.txt");
    EXPECT_EQ(found("only_b.txt"), "only b");
    EXPECT_EQ(files()->fullPathForFilename("only_b.txt"), _root + "res/b/only_b.txt");

    EXPECT_EQ(found("x.txt"), "a");
    files()->setSearchPaths({"b"});
    EXPECT_EQ(found("x.txt"), "b");
    // There is no b folder under elsewhere, so the lookup falls through to the new root itself.
    files()->setResourceRoot(_root + "elsewhere");
    EXPECT_EQ(found("x.txt"), "elsewhere");

    fs::remove(_root + "elsewhere/x.txt");
    EXPECT_EQ(found("x.txt"), "");
    EXPECT_EQ(_log, (std::vector<std::string>{"FILES: cannot find x.txt"}));
}

TEST_F(FilesTest, ReadsBytesExactly) {
    // The length is given because the first byte is zero, and building the string from a bare char
    // pointer would stop there and give an empty string.
    const std::string bytes("\0\x01\xff\r\n binary\0", 12);
    writeFile(_root + "res/blob.bin", bytes);
    const std::vector<std::uint8_t> data = files()->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files()->getStringFromFile("blob.bin"), bytes);

    writeFile(_root + "res/empty.txt", "");
    // An empty file gives the same empty result as a missing one; only the unchanged log tells
    // them apart.
    EXPECT_TRUE(files()->getDataFromFile("empty.txt").empty());
    EXPECT_TRUE(_log.empty());
}

TEST_F(FilesTest, MissingFilesGiveEmptyAndOneLine) {
    EXPECT_TRUE(files()->getDataFromFile("none.bin").empty());
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_EQ(_log[0], "FILES: cannot find none.bin");
    EXPECT_EQ(files()->getStringFromFile("none.txt"), "");
    EXPECT_EQ(_log.size(), 2u);
}

TEST_F(FilesTest, UnreadableFilesGiveEmptyAndOneLine) {
    writeFile(_root + "res/secret.txt", "secret");
    fs::permissions(_root + "res/secret.txt", fs::perms::none);
    // Permission bits do not stop a privileged user, so the test opens the file itself and skips
    // if that still works.
    if (std::ifstream(_root + "res/secret.txt").good())
        GTEST_SKIP() << "running with rights to read anything";
    EXPECT_TRUE(files()->getDataFromFile("secret.txt").empty());
    ASSERT_EQ(_log.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(_log[0].rfind("FILES: cannot read ", 0), 0u) << _log[0];
}

TEST_F(FilesTest, PropertyListsByShape) {
    writeFile(_root + "res/map.plist", "<plist><dict><key>price</key><integer>300</integer></dict></plist>");
    writeFile(_root + "res/list.plist", "<plist><array><string>a</string><true/></array></plist>");
    writeFile(_root + "res/broken.plist", "<plist><dict><key>price</key><integer>30");

    const eng::ValueMap map = files()->getValueMapFromFile("map.plist");
    EXPECT_EQ(map.at("price").asInt(), 300);
    const eng::ValueVector list = files()->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].asBool());
    EXPECT_TRUE(_log.empty());

    // asMap picks the reader, because one file can suit one reader and fail the other: list.plist
    // loads as a vector above but must be refused as a map.
    struct Bad {
        const char* file;
        bool asMap;
        const char* logStart;
    };
    const Bad bad[] = {
        {"list.plist", true, "FILES: list.plist holds no dictionary"},
        {"map.plist", false, "FILES: map.plist holds no array"},
        {"broken.plist", true, "FILES: broken.plist is not a property list: "},
        {"broken.plist", false, "FILES: broken.plist is not a property list: "},
        {"none.plist", true, "FILES: cannot find none.plist"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.file);
        _log.clear();
        const bool empty = b.asMap ? files()->getValueMapFromFile(b.file).empty()
                                   : files()->getValueVectorFromFile(b.file).empty();
        EXPECT_TRUE(empty);
        ASSERT_EQ(_log.size(), 1u);
        EXPECT_EQ(_log[0].rfind(b.logStart, 0), 0u) << _log[0];
    }
}

TEST_F(FilesTest, WritablePathIsCreatedAndEndsWithASlash) {
    const std::string wanted = _root + "data/deeper";
    files()->setWritablePath(wanted);
    // Setting the path creates nothing; the folder and its missing parent appear when
    // getWritablePath is called.
    EXPECT_FALSE(fs::exists(wanted));
    EXPECT_EQ(files()->getWritablePath(), wanted + "/");
    EXPECT_TRUE(fs::is_directory(wanted));
    files()->setWritablePath(wanted + "/");
    EXPECT_EQ(files()->getWritablePath(), wanted + "/");
}

TEST_F(FilesTest, DefaultWritablePathIsInTheUsersDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv call below may invalidate the pointer from getenv. Afterwards
    // previous serves only as a null test, telling an unset variable from one set to an empty
    // string.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", (_root + "xdg").c_str(), 1);
    // An empty path selects the default location. The result is kept in a local so that the
    // environment can be restored before the checks run.
    files()->setWritablePath("");
    const std::string path = files()->getWritablePath();
    if (previous) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(path.rfind(_root + "xdg/", 0), 0u) << path;
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(FilesTest, UncreatableWritablePathIsReportedOnce) {
    // A regular file cannot contain a folder, so creating plain_file/sub must fail. The path is
    // still returned, and asking a second time must not log again.
    writeFile(_root + "plain_file", "x");
    files()->setWritablePath(_root + "plain_file/sub");
    EXPECT_EQ(files()->getWritablePath(), _root + "plain_file/sub/");
    files()->getWritablePath();
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_EQ(_log[0].rfind("FILES: cannot create the writable folder ", 0), 0u) << _log[0];
}

} // namespace
