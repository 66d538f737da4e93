// Documents in files of their own: written whole, replaced whole, and a write that
// cannot be made leaves the old document as it was, with one line.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/store/document_file.h"
#include "tests/support/captured_log.h"
#include "tests/support/headless_engine.h"

namespace {

using eng::DocumentFile;

class DocumentFileTest : public ::testing::Test {
protected:
    const std::string folder = testing_support::HeadlessEngine::scratchFolder("document_file");
    const std::string path = folder + "run.json";
    testing_support::CapturedLog log;
    std::vector<std::string>& lines = log.lines;
};

TEST_F(DocumentFileTest, AWrittenDocumentReadsBackAndANewOneReplacesItWhole) {
    EXPECT_FALSE(DocumentFile::exists(path));
    EXPECT_FALSE(DocumentFile::read(path));
    ASSERT_TRUE(DocumentFile::write(path, std::string("a long first document\0with a nul", 32)));
    EXPECT_EQ(DocumentFile::read(path), std::string("a long first document\0with a nul", 32));
    ASSERT_TRUE(DocumentFile::write(path, "short"));
    EXPECT_EQ(DocumentFile::read(path), "short") << "nothing of the longer one is left";
    EXPECT_FALSE(std::filesystem::exists(path + ".new")) << "no temporary is left beside it";
    DocumentFile::remove(path);
    EXPECT_FALSE(DocumentFile::exists(path));
    DocumentFile::remove(path);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DocumentFileTest, AWriteThatCannotBeMadeLeavesTheOldDocumentWithOneLine) {
    ASSERT_TRUE(DocumentFile::write(path, "old"));
    // The temporary's name taken by a folder: the new document cannot be written.
    std::filesystem::create_directory(path + ".new");
    EXPECT_FALSE(DocumentFile::write(path, "new"));
    EXPECT_EQ(DocumentFile::read(path), "old");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("STORE:", 0), 0u) << lines[0];
    std::filesystem::remove(path + ".new");

    EXPECT_FALSE(DocumentFile::write(folder + "no such folder/run.json", "new"));
    EXPECT_EQ(lines.size(), 2u);
}

} // namespace
