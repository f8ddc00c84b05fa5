// Moving flattened file names ("a@b.txt") into folders at start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/host/unflatten.h"
#include "tests/support/host_fixture.h"

namespace {

// Checks the renaming of flattened names at two levels: the pure mapping from a name to a path,
// then the pass over real files in the working directory. The mapping test touches no files. The
// others lay out entries, run the pass once, and compare its returned count of moved files with
// what is on disk.
class UnflattenTest : public TempDirTest {};

TEST_F(UnflattenTest, NamesMapToFoldersOnlyWhenTheyStayInside) {
    struct Case {
        const char* name;
        const char* target;  // null: left alone
    };
    // Each @ becomes a slash, so "@abs" would turn into an absolute path, "a@@b" would have an
    // empty part, and "a@..@..@evil" would climb one level above the start. Three dots are an
    // ordinary folder name, hence "...@ok" maps.
    const Case cases[] = {
        {"x@y.txt", "x/y.txt"},
        {"a@b@c.png", "a/b/c.png"},
        {"no_at_sign.txt", nullptr},
        {"@abs", nullptr},
        {"a@@b", nullptr},
        {"trailing@", nullptr},
        {"..@evil", nullptr},
        {"a@..@..@evil", nullptr},
        {"a@.@b", nullptr},
        {"...@ok", ".../ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char out[64];
        bool mapped = Runner_UnflattenedName(c.name, out, sizeof out);
        EXPECT_EQ(mapped, c.target != nullptr);
        if (mapped && c.target != nullptr) {
            EXPECT_STREQ(out, c.target);
        }
    }
    // The output buffer has room for all 2048 characters, so the refusal comes from the name's
    // length; the @ keeps it from being refused for lacking one.
    std::string tooLong(2048, 'n');
    tooLong[5] = '@';
    std::string out(4096, '\0');
    EXPECT_FALSE(Runner_UnflattenedName(tooLong.c_str(), out.data(), 4096));
}

TEST_F(UnflattenTest, MovesEligibleFilesIntoCreatedFolders) {
    WriteFile("x@y.txt", "one");
    WriteFile("a@b@c.png", "two");
    EXPECT_EQ(Runner_UnflattenFileNames(), 2);
    EXPECT_EQ(ReadFile("x/y.txt"), "one");
    EXPECT_EQ(ReadFile("a/b/c.png"), "two");
    EXPECT_FALSE(Exists("x@y.txt"));
    EXPECT_FALSE(Exists("a@b@c.png"));
}

TEST_F(UnflattenTest, LeavesHiddenReadOnlyAndNonRegularEntriesAlone) {
    WriteFile(".h@y.txt", "hidden");
    WriteFile("r@y.txt", "read-only");
    // On POSIX a rename needs write permission on the folder, not the file, so the mode bits alone
    // would not stop this move.
    ASSERT_EQ(chmod("r@y.txt", 0444), 0);
    ASSERT_EQ(mkdir("d@x", 0777), 0);
    WriteFile("real.txt", "target");
    ASSERT_EQ(symlink("real.txt", "l@x"), 0);
    WriteFile("..@escape", "unsafe");

    EXPECT_EQ(Runner_UnflattenFileNames(), 0);
    for (const char* name : {".h@y.txt", "r@y.txt", "d@x", "l@x", "..@escape"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Exists(name));
    }
    // A refused entry must not leave an empty target folder behind either.
    for (const char* name : {".h", "r", "d", "l"}) EXPECT_FALSE(Exists(name)) << name;
}

TEST_F(UnflattenTest, NeverReplacesAnExistingFile) {
    ASSERT_EQ(mkdir("k", 0777), 0);
    WriteFile("k/v", "keep");
    // A plain POSIX rename would silently replace k/v.
    WriteFile("k@v", "new");
    WriteFile("f", "a file, not a folder");
    WriteFile("f@g", "under a file");
    EXPECT_EQ(Runner_UnflattenFileNames(), 0);
    EXPECT_EQ(ReadFile("k/v"), "keep");
    EXPECT_EQ(ReadFile("k@v"), "new");
    EXPECT_EQ(ReadFile("f@g"), "under a file");
}

TEST_F(UnflattenTest, DoesNotFollowALinkedFolderOutOfTheDirectory) {
    ASSERT_EQ(mkdir("outside", 0777), 0);
    ASSERT_EQ(mkdir("inside", 0777), 0);
    ASSERT_EQ(chdir("inside"), 0);
    ASSERT_EQ(symlink("../outside", "s"), 0);
    WriteFile("s@f.txt", "stay");

    EXPECT_EQ(Runner_UnflattenFileNames(), 0);
    EXPECT_TRUE(Exists("s@f.txt"));
    EXPECT_FALSE(Exists("../outside/f.txt"));
}

}  // namespace
