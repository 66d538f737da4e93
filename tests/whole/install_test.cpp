// Installation as a desktop sees it: `cmake --install` into a scratch DESTDIR puts
// the program, its content, the desktop entry, the icons and the AppStream
// metadata in place, the desktop's validators accept them, and the installed
// program finds its content by itself. CPack turns the same files into a .deb.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/headless_engine.h"
#include "tests/whole/child_process.h"

namespace {
namespace fs = std::filesystem;

// One staged install serves the whole Install suite: the suite set-up runs it once and keeps the
// folder, the prefix and the run's result in static members, and the test bodies look only at the
// files left under that prefix. The helpers read icon sizes, list a tree by relative name, and
// start the program to see whether it complains about its content. The Package test stands apart,
// building and inspecting its own archive from the build tree, so it does not depend on the
// install having run.
constexpr const char* kAppId = "com.zelbo.glyphfury";
constexpr int kIconSizes[] = {48, 128, 256};
// Lines a program that cannot find its content writes first.
constexpr const char* kContentMissing[] = {"cannot find sounds/", "cannot find the sheet",
                                           "cannot find data.plist"};

// Width and height from a PNG's header; zero when it is not a PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string bytes = whole::readFile(file.string());
    // Width and height end at byte 24, after the 8-byte signature and the first chunk's length and
    // type. The comparison starts at 1 because the signature's first byte is not a letter.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        // PNG integers are big-endian: bytes 0, 0, 1, 0 give 1 << 8 = 256. Without the unsigned
        // cast, a byte of 0x80 or above could sign-extend and overwrite the higher bits.
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(value);
    };
    return {word(16), word(20)};
}

// Names are relative to `root`, so trees in different places compare equal. Folders are left out,
// so an empty one makes no difference.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), root).string());
    }
    return names;
}

// No --resources is passed, so the program has to locate its content itself. The exit code is not
// enough, since the game can exit normally with content missing; its standard error is searched
// too.
void expectFindsItsContent(const fs::path& program, const fs::path& data) {
    const whole::Finished run =
        whole::run(program.string(), {"--headless", "--frames", "200", "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const char* missing : kContentMissing) {
        EXPECT_TRUE(whole::linesWith(run.errors, missing).empty()) << program << ":\n" << run.errors;
    }
}

class Install : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = testing_support::HeadlessEngine::scratchFolder("install");
        const fs::path destination = folder / "destdir";
        // DESTDIR is put in front of the prefix, so /usr lands in destdir/usr and the real system
        // is untouched. Going through `cmake -E env` sets it for that command alone, not for this
        // test process.
        installed = whole::run(CMAKE_COMMAND, {"-E", "env", "DESTDIR=" + destination.string(), CMAKE_COMMAND,
                                               "--install", BUILD_DIR, "--prefix", "/usr"});
        prefix = destination / "usr";
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    // A fatal failure here keeps the test body from running, so a failed install is reported with
    // its output instead of as many missing files.
    void SetUp() override { ASSERT_EQ(installed.exitCode, 0) << installed.output << installed.errors; }

    // Static because googletest builds a new fixture object for each test, while the install is
    // done once.
    static inline fs::path folder;
    static inline fs::path prefix;
    static inline whole::Finished installed;
};

TEST_F(Install, PutsEveryFileWhereTheDesktopLooks) {
    EXPECT_EQ(fs::status(prefix / "bin" / "glyphfury").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    // Equality of sets catches a stray installed file as well as a missing one; it compares names,
    // not contents.
    EXPECT_EQ(filesUnder(prefix / "share" / "glyphfury" / "resources"), filesUnder(TEST_RESOURCES));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "applications" / (std::string(kAppId) + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "metainfo" / (std::string(kAppId) + ".metainfo.xml")));
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        const fs::path icon =
            prefix / "share/icons/hicolor" / (side + "x" + side) / "apps" / (std::string(kAppId) + ".png");
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
}

TEST_F(Install, DesktopEntryAndMetadataValidate) {
    const fs::path share = prefix / "share";
    const whole::Finished desktop =
        whole::run("/usr/bin/desktop-file-validate",
                   {(share / "applications" / (std::string(kAppId) + ".desktop")).string()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output << desktop.errors;
    // The validator can print warnings and still exit with 0, so silence is required as well.
    EXPECT_EQ(desktop.output + desktop.errors, "");

    // --no-net keeps the result independent of the network, and --strict makes lesser issues fail
    // too.
    const whole::Finished metadata = whole::run(
        "/usr/bin/appstreamcli", {"validate", "--no-net", "--strict",
                                  (share / "metainfo" / (std::string(kAppId) + ".metainfo.xml")).string()});
    EXPECT_EQ(metadata.exitCode, 0) << metadata.output << metadata.errors;
    // The tree as a whole: the metadata's launchable names an entry that is there.
    const whole::Finished tree =
        whole::run("/usr/bin/appstreamcli", {"validate-tree", "--no-net", prefix.string()});
    EXPECT_EQ(tree.exitCode, 0) << tree.output << tree.errors;
}

TEST_F(Install, TheInstalledProgramFindsItsContentInShare) {
    expectFindsItsContent(prefix / "bin" / "glyphfury", folder / "data-installed");
}

// A program outside any prefix, as in a build tree, looks beside itself.
TEST_F(Install, AProgramWithoutAShareFolderLooksBesideItself) {
    const fs::path alone = folder / "alone";
    fs::create_directories(alone);
    fs::copy_file(prefix / "bin" / "glyphfury", alone / "glyphfury");
    // The link sits next to the copied program, where there is no share folder to be found first.
    fs::create_directory_symlink(TEST_RESOURCES, alone / "resources");
    expectFindsItsContent(alone / "glyphfury", folder / "data-alone");
}

TEST(Package, CPackMakesADebWithTheInstalledFiles) {
    const fs::path folder = testing_support::HeadlessEngine::scratchFolder("package");
    const whole::Finished packed = whole::run(
        CPACK_COMMAND, {"-G", "DEB", "-B", folder.string(), "--config", BUILD_DIR "/CPackConfig.cmake"});
    ASSERT_EQ(packed.exitCode, 0) << packed.output << packed.errors;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The extension picks out the package, as CPack may leave its working folder here too.
        if (entry.path().extension() == ".deb") deb = entry.path();
    }
    ASSERT_FALSE(deb.empty()) << packed.output;
    const whole::Finished contents = whole::run("/usr/bin/dpkg-deb", {"--contents", deb.string()});
    for (const std::string file : {"./usr/bin/glyphfury", "./usr/share/glyphfury/resources/data.plist",
                                   "./usr/share/applications/com.zelbo.glyphfury.desktop",
                                   "./usr/share/metainfo/com.zelbo.glyphfury.metainfo.xml",
                                   "./usr/share/icons/hicolor/256x256/apps/com.zelbo.glyphfury.png"}) {
        // The leading space ties the match to the start of the path column, and a count of 1
        // rejects both an absent and a repeated entry.
        EXPECT_EQ(whole::linesWith(contents.output, " " + file).size(), 1u) << file << "\n"
                                                                            << contents.output;
    }
    const whole::Finished depends = whole::run("/usr/bin/dpkg-deb", {"--field", deb.string(), "Depends"});
    // Linked, found by the library scan; then opened at run time, named by the packaging.
    for (const std::string package : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0 (>= 2.20)"})
        EXPECT_NE(depends.output.find(package), std::string::npos) << package << "\n" << depends.output;
    // A failed ASSERT above returns before this, leaving the folder to be looked at; scratchFolder
    // empties it on the next run.
    fs::remove_all(folder);
}

} // namespace
