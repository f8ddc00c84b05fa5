// High-score table: the insertion rule, the file form, surviving a restart,
// and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/code/function_table.h"
#include "engine/io/highscore.h"
#include "tests/support/file_area_fixture.h"

namespace {

class HighscoreTest : public FileAreaTest {
protected:
    void SetUp() override {
        FileAreaTest::SetUp();
        Function_FreeTable();
        Highscore_Load();
    }
    void TearDown() override {
        Highscore_Clear();
        Highscore_Save();  // clears the changed flag
        Function_FreeTable();
        FileAreaTest::TearDown();
    }
    static std::vector<std::pair<std::string, int32_t>> Table() {
        std::vector<std::pair<std::string, int32_t>> rows;
        for (int p = 1; p <= 10; ++p) rows.emplace_back(Highscore_GetName(p), Highscore_GetScore(p));
        return rows;
    }
    // A restart: the table cleared and read back from the file.
    static void Restart() {
        Highscore_Clear();
        Highscore_LoadFile();
    }
    static std::string Le(int32_t v) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
        return bytes;
    }
};

TEST_F(HighscoreTest, InsertsBelowEqualScoresAndIgnoresLowOnes) {
    Highscore_Insert("zero", 0);
    Highscore_Insert("neg", -5);
    EXPECT_FALSE(Highscore_Changed());
    Highscore_Insert("a", 50);
    Highscore_Insert("b", 70);
    Highscore_Insert("c", 50);
    const auto rows = Table();
    EXPECT_EQ(rows[0], std::make_pair(std::string("b"), 70));
    EXPECT_EQ(rows[1], std::make_pair(std::string("a"), 50));
    EXPECT_EQ(rows[2], std::make_pair(std::string("c"), 50));
    EXPECT_EQ(rows[3], std::make_pair(std::string("<nobody>"), 0));
    EXPECT_EQ(Highscore_GetName(11), "");
}

TEST_F(HighscoreTest, SurvivesARestartInItsFileForm) {
    Highscore_Insert("Alice", 900);
    Highscore_Insert("Bob", 300);
    ASSERT_TRUE(Highscore_Save());
    const std::string bytes = Get(m_save / "hiscore.dat");
    // "Alice" takes 5 bytes and 3 of padding; "Bob" 3 and 1; eight "<nobody>" 8.
    ASSERT_EQ(bytes.size(), 8u + (4 + 8 + 4) + (4 + 4 + 4) + 8 * (4 + 8 + 4));
    EXPECT_EQ(bytes.substr(0, 4), "HISC");
    EXPECT_EQ(bytes.substr(4, 4), Le(static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(bytes.substr(8, 16), Le(5) + "Alice\xF0\xF0\xF0" + Le(900));
    const auto before = Table();
    Restart();
    EXPECT_EQ(Table(), before);
    EXPECT_FALSE(Highscore_Changed());
    // Nothing changed: nothing is written.
    std::filesystem::remove(m_save / "hiscore.dat");
    EXPECT_TRUE(Highscore_Save());
    EXPECT_FALSE(std::filesystem::exists(m_save / "hiscore.dat"));
}

TEST_F(HighscoreTest, DamagedFilesLoadTheirWholeEntries) {
    Highscore_Insert("Alice", 900);
    Highscore_Insert("Bob", 300);
    ASSERT_TRUE(Highscore_Save());
    const std::string good = Get(m_save / "hiscore.dat");
    const std::string twoEntries = good.substr(0, 8 + 16 + 12);
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> names;  // positions 1 and 2; the rest must be cleared
    } cases[] = {
        {"cut after two entries", "HISC" + Le(36) + twoEntries.substr(8), {"Alice", "Bob"}},
        {"cut inside the second entry", "HISC" + Le(30) + twoEntries.substr(8, 22), {"Alice", "<nobody>"}},
        {"name length past the end", "HISC" + Le(24) + Le(5) + "Alice\xF0\xF0\xF0" + Le(900) + Le(1000),
         {"Alice", "<nobody>"}},
        {"recorded length past the end", "HISC" + Le(5000) + twoEntries.substr(8), {"<nobody>", "<nobody>"}},
        {"wrong tag", "HISK" + Le(36) + twoEntries.substr(8), {"<nobody>", "<nobody>"}},
        {"too short for a header", "HIS", {"<nobody>", "<nobody>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(m_save / "hiscore.dat", c.bytes);
        Restart();
        EXPECT_EQ(Highscore_GetName(1), c.names[0]);
        EXPECT_EQ(Highscore_GetName(2), c.names[1]);
        for (int p = 3; p <= 10; ++p) EXPECT_EQ(Highscore_GetName(p), "<nobody>") << p;
    }
}

}  // namespace
