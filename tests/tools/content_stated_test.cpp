// The game's own content against its table of stated indices and parents:
// the manifest as committed lints clean, and a copy with one row changed
// fails on the stated line that row breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/tools/committed_content.h"
#include "tools/content/content_checks.h"
#include "tools/content/manifest.h"

namespace {

std::string ContentFolder() { return committed_content::Folder(); }

std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first line of a table that starts with `start` by `line`.
bool ReplaceRow(const std::filesystem::path& path, const std::string& start, const std::string& line) {
    std::istringstream in(ReadAll(path));
    std::string out, row;
    bool done = false;
    while (std::getline(in, row)) {
        if (!done && row.rfind(start, 0) == 0) {
            row = line;
            done = true;
        }
        out += row + "\n";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << out;
    return done;
}

class ContentStatedTest : public TempDirTest {};

TEST_F(ContentStatedTest, TheGamesContentHoldsEveryStatedIndexAndParent) {
    const content::Manifest m = content::Manifest_Read(ContentFolder());
    ASSERT_GT(m.stated.size(), 300u) << "no table of stated indices under " << ContentFolder();
    EXPECT_EQ(Joined(content::Content_Lint(m)), "");
}

TEST_F(ContentStatedTest, AChangedRowInACopyOfTheContentFailsTheLint) {
    struct Case {
        const char* table;
        const char* rowStart;  // the row to replace
        const char* row;
        const char* problem;
    };
    const Case cases[] = {
        // A stated object renamed in place.
        {"objects.tsv", "759\t", "759\to_fx_dust\t-\t-\t-\t0\t1\t0\t0\t-\t-",
         "object 759 is 'o_fx_dust', stated 'o_fx_staub'"},
        // A stated object moved to another index.
        {"objects.tsv", "140\t", "1500\tobjBossBigbot\t192\t-\t-\t0\t1\t0\t0\t-\t-",
         "object 140 is '(no row)', stated 'objBossBigbot'"},
        // A terrain block that lost its solid parent.
        {"objects.tsv", "617\t", "617\to_block_1616\t-\t-\t-\t0\t1\t0\t0\t-\t-",
         "object 617 'o_block_1616' has parent '', stated 'obj_184'"},
        // An enemy given the wrong parent.
        {"objects.tsv", "457\t", "457\to_enemy_tboss\tobj_183\t-\t-\t0\t1\t0\t0\t-\t-",
         "object 457 'o_enemy_tboss' has parent 'obj_183', stated 'obj_193'"},
        // A stated room moved back to a generated slot.
        {"rooms.tsv", "124\t", "152\trm_stage_ionOutrap\tstage\t1024\t576\t60\t0\t116\t-",
         "room 124 is '(no row)', stated 'rm_stage_ionOutrap'"},
        // A stated sprite and a music track dropped.
        {"sprites.tsv", "1538\t", "# gone", "sprite 1538 is '(no row)', stated 'spr_1538'"},
        {"sounds.tsv", "229\t", "# gone", "sound 229 is '(no row)', stated 'snd_229'"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path copy = Dir() + "/content";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(ContentFolder(), copy, std::filesystem::copy_options::recursive);
        ASSERT_TRUE(ReplaceRow(copy / c.table, c.rowStart, c.row)) << c.table << " has no row " << c.rowStart;
        const std::string problems = Joined(content::Content_Lint(content::Manifest_Read(copy.string())));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.problem << "\nfound:\n" << problems;
        EXPECT_NE(problems.find("stated.tsv:"), std::string::npos);
    }
}

}  // namespace
