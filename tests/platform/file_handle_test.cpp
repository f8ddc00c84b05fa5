// Safe-save files: a whole-file write leaves no temporary file beside its
// target, and the temporary files a killed write left are removed at the next
// start, below the folder and never through a link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/file_handle.h"

namespace {

namespace fs = std::filesystem;

class FileHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantor_fh_XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root = pattern;
    }
    void TearDown() override {
        FS_SimulateFullDisk(-1);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The names in a folder.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        return names;
    }

    fs::path root;
};

TEST_F(FileHandleTest, AWriteThatSucceedsOrFailsLeavesOnlyItsTarget) {
    const std::string target = (root / "options.van").string();
    ASSERT_EQ(FS_WriteFileAtomic(target.c_str(), "abc", 3), 0);
    FS_SimulateFullDisk(1);
    EXPECT_NE(FS_WriteFileAtomic(target.c_str(), "defgh", 5), 0);
    FS_SimulateFullDisk(-1);
    EXPECT_EQ(Names(root), std::vector<std::string>{"options.van"});
}

TEST_F(FileHandleTest, LeftTemporariesGoBelowTheFolderAndNothingElseDoes) {
    // What a write killed between its temporary file and the rename leaves.
    std::string temp;
    fs::create_directories(root / "save");
    {
        CFSFile file;
        ASSERT_EQ(file.CreateBeside((root / "save" / "VanStory1.tlk").string().c_str(), &temp), 0);
    }
    ASSERT_TRUE(fs::exists(temp));
    Write(root / ".vantor-save-Ab12Cd", "top level");
    Write(root / "save" / "VanStory1.tlk", "the slot");
    // Names that only look alike stay.
    Write(root / "save" / ".vantor-save-short", "not six");
    Write(root / "save" / ".vantor-save-AbCdEfG", "seven");
    Write(root / "save" / "vantor-save-Ab12Cd", "no dot");
    // A link named like a temporary file and a linked folder holding one: both
    // stay, with what they point at.
    const fs::path outside = root.string() + "_outside";
    Write(outside / ".vantor-save-Zz9999", "outside");
    fs::create_symlink(outside / ".vantor-save-Zz9999", root / "save" / ".vantor-save-Lk0000");
    fs::create_directory_symlink(outside, root / "linked");

    EXPECT_EQ(FS_RemoveLeftTemporaries(root.string().c_str()), 2);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_FALSE(fs::exists(root / ".vantor-save-Ab12Cd"));
    for (const char* kept : {"VanStory1.tlk", ".vantor-save-short", ".vantor-save-AbCdEfG", "vantor-save-Ab12Cd"})
        EXPECT_TRUE(fs::exists(root / "save" / kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(root / "save" / ".vantor-save-Lk0000")) << "not a regular file";
    EXPECT_TRUE(fs::exists(outside / ".vantor-save-Zz9999"));
    // A missing or empty folder, or a file, is no error.
    EXPECT_EQ(FS_RemoveLeftTemporaries((root / "none").string().c_str()), 0);
    EXPECT_EQ(FS_RemoveLeftTemporaries(""), 0);
    EXPECT_EQ(FS_RemoveLeftTemporaries((root / "save" / "VanStory1.tlk").string().c_str()), 0);
    std::error_code ec;
    fs::remove_all(outside, ec);
}

}  // namespace
