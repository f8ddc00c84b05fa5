// File-system layer: kinds seen through and without links, whole and partial
// reads, listings, folder creation, renames that never replace, and tree
// removal that never follows a link out of the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"

namespace {

namespace fs = std::filesystem;

// Runs the FS_ functions and CFSReader against real files, so the error codes and bytes checked
// come from the actual file system. The fixture makes a fresh temporary folder before each test
// and deletes it afterwards, and tests name their entries relative to it through Path and Write.
// Links and nested trees are set up with std::filesystem, which keeps the setup independent of the
// calls being checked. Calls that return int give 0 or an errno value, while the reads and the
// yes-or-no queries give a bool.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and root
        // can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "vantor_fs_XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root = pattern;
    }
    void TearDown() override {
        // With an error code passed in, a failed cleanup neither throws nor fails the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Path(const std::string& name) const { return (root / name).string(); }
    // Makes no parent folders, so a test creates them first. The temporary stream closes at the
    // end of the statement, so the bytes are in the file before the next call looks.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root / name, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(FileSystemTest, StatTellsKindsWithAndWithoutFollowingLinks) {
    Write("file", "12345");
    fs::create_directory(root / "folder");
    fs::create_symlink(root / "file", root / "link");
    struct Case {
        const char* name;
        FSKind followed;
        FSKind itself;
    };
    // Only the link row tells the two calls apart: FS_Stat reports the file it leads to,
    // FS_StatNoFollow the link.
    const Case cases[] = {
        {"file", FSKind::File, FSKind::File},
        {"folder", FSKind::Directory, FSKind::Directory},
        {"link", FSKind::File, FSKind::Link},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FSInfo info;
        ASSERT_EQ(0, FS_Stat(Path(c.name).c_str(), &info));
        EXPECT_EQ(c.followed, info.kind);
        ASSERT_EQ(0, FS_StatNoFollow(Path(c.name).c_str(), &info));
        EXPECT_EQ(c.itself, info.kind);
    }
    FSInfo info;
    ASSERT_EQ(0, FS_Stat(Path("file").c_str(), &info));
    EXPECT_EQ(5u, info.size);
    EXPECT_TRUE(info.ownerWritable);
    EXPECT_TRUE(FS_IsFile(Path("link").c_str()));
    EXPECT_FALSE(FS_IsFile(Path("folder").c_str()));
    EXPECT_TRUE(FS_IsDirectory(Path("folder").c_str()));
    EXPECT_TRUE(FS_OpensAsFile(Path("file").c_str()));
    EXPECT_FALSE(FS_OpensAsFile(Path("folder").c_str()));

    EXPECT_EQ(ENOENT, FS_Stat(Path("missing").c_str(), &info));
    // info still held File from the earlier call, so this shows that a failed stat overwrites the
    // kind.
    EXPECT_EQ(FSKind::Missing, info.kind);
    EXPECT_EQ(EINVAL, FS_Stat(nullptr, &info));
    EXPECT_FALSE(FS_IsFile(nullptr));
    EXPECT_FALSE(FS_OpensAsFile(nullptr));
}

TEST_F(FileSystemTest, WholeAndPartialReadsGiveTheBytesOrSayWhyNot) {
    // The explicit length keeps the zero byte inside the data; without it the string would end
    // after "ab".
    Write("data", std::string("ab\0cd", 5));
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    std::string error;
    ASSERT_TRUE(FS_ReadWholeFile(Path("data").c_str(), &bytes, &size, &error));
    ASSERT_EQ(5u, size);
    EXPECT_EQ(0, std::memcmp(bytes.get(), "ab\0cd", 5));

    // An empty file is a successful read of size 0, not an error.
    Write("empty", "");
    ASSERT_TRUE(FS_ReadWholeFile(Path("empty").c_str(), &bytes, &size, &error));
    EXPECT_EQ(0u, size);

    EXPECT_FALSE(FS_ReadWholeFile(root.c_str(), &bytes, &size, &error));
    EXPECT_EQ("not a regular file", error);
    EXPECT_FALSE(FS_ReadWholeFile(Path("missing").c_str(), &bytes, &size, &error));
    EXPECT_EQ(std::strerror(ENOENT), error);

    CFSReader reader;
    EXPECT_FALSE(reader.ReadAt(0, bytes.get(), 1));  // not open
    ASSERT_EQ(0, reader.Open(Path("data").c_str()));
    // Two bytes are read into three zeroed ones, which leaves the terminator that the string
    // comparison needs.
    char part[3] = {};
    ASSERT_TRUE(reader.ReadAt(3, part, 2));
    EXPECT_STREQ("cd", part);
    // One byte is left at offset 4 of 5 and two are asked for, so a short read counts as failure.
    EXPECT_FALSE(reader.ReadAt(4, part, 2));  // runs past the end
    // The reader was open on "data"; a failed Open leaves it closed rather than on the earlier
    // file.
    EXPECT_EQ(ENOENT, reader.Open(Path("missing").c_str()));
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(FileSystemTest, ListingsMakingAndNonReplacingRenames) {
    Write("a", "first");
    Write("b", "second");
    ASSERT_EQ(0, FS_MakeDirectory(Path("sub").c_str()));
    EXPECT_EQ(EEXIST, FS_MakeDirectory(Path("sub").c_str()));
    // Only the last folder of a path is made, so a missing parent is an error.
    EXPECT_EQ(ENOENT, FS_MakeDirectory(Path("no/such").c_str()));

    std::vector<std::string> names;
    ASSERT_EQ(0, FS_ListDirectory(root.c_str(), &names));
    // Directory order is unspecified, so the names are sorted before comparing. The exact match
    // also shows that "." and ".." are left out.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"a", "b", "sub"}), names);
    EXPECT_EQ(ENOENT, FS_ListDirectory(Path("missing").c_str(), &names));

    // An existing target is never replaced; both files stay as they were.
    EXPECT_EQ(EEXIST, FS_RenameNoReplace(Path("a").c_str(), Path("b").c_str()));
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    std::string error;
    ASSERT_TRUE(FS_ReadWholeFile(Path("b").c_str(), &bytes, &size, &error));
    EXPECT_EQ("second", std::string(reinterpret_cast<char*>(bytes.get()), size));
    EXPECT_TRUE(FS_IsFile(Path("a").c_str()));

    ASSERT_EQ(0, FS_RenameNoReplace(Path("a").c_str(), Path("sub/a").c_str()));
    EXPECT_FALSE(FS_IsFile(Path("a").c_str()));
    EXPECT_TRUE(FS_IsFile(Path("sub/a").c_str()));
    EXPECT_EQ(EINVAL, FS_RenameNoReplace(nullptr, Path("x").c_str()));
}

TEST_F(FileSystemTest, RemoveTreeTakesLinksButNeverWhatTheyPointAt) {
    fs::create_directories(root / "outside/keep");
    Write("outside/keep/precious", "x");
    fs::create_directories(root / "tree/deep/er");
    Write("tree/deep/er/file", "y");
    // One link to a folder deep in the tree and one to a file at its top: following either could
    // delete something under "outside".
    fs::create_directory_symlink(root / "outside", root / "tree/deep/link");
    fs::create_symlink(root / "outside/keep/precious", root / "tree/file_link");

    ASSERT_EQ(0, FS_RemoveTree(Path("tree").c_str()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "tree")));
    EXPECT_TRUE(FS_IsFile(Path("outside/keep/precious").c_str()));

    // A tree that is already gone counts as removed, whereas FS_Remove below reports ENOENT for a
    // missing file.
    EXPECT_EQ(0, FS_RemoveTree(Path("tree").c_str()));  // nothing there
    Write("single", "z");
    EXPECT_EQ(0, FS_RemoveTree(Path("single").c_str()));
    EXPECT_FALSE(fs::exists(root / "single"));
    EXPECT_EQ(EINVAL, FS_RemoveTree(""));
    EXPECT_EQ(0, FS_Remove(Path("outside/keep/precious").c_str()));
    EXPECT_EQ(ENOENT, FS_Remove(Path("outside/keep/precious").c_str()));
}

TEST_F(FileSystemTest, CurrentDirectoryIsTheProcesssOwn) {
    std::string cwd;
    ASSERT_TRUE(FS_CurrentDirectory(&cwd));
    EXPECT_EQ(fs::current_path().string(), cwd);
    EXPECT_FALSE(FS_CurrentDirectory(nullptr));
}

}  // namespace
