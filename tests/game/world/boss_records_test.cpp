// Boss numbers by room, defeated-boss counts and the best-time panel.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"
#include "tests/game/world/world_fixture.h"

namespace {

// Runs the game's own boss and record scripts on globals the tests set, and compares their return
// values or the draw calls they make. The count tests build up stage_boss and stage_unlock step by
// step, so each total rests on the flags set before it. The panel tests put a CallSpy on the two
// draw builtins and read position and text from the recorded arguments.
class BossRecordsTest : public WorldTest {};

// Indexes of stage_boss that add to the defeated total. 4, 10 and 13 are left out, so these 20 and
// three stage_unlock flags make 23.
const int kBossFlags[20] = {1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

TEST_F(BossRecordsTest, BossNumbersByRoom) {
    struct Case {
        int32_t room;
        int boss;
    };
    // A room without a boss number gives 0, and rm_stage_ionBoss is such a room despite its name.
    for (const Case& c : {Case{rm::rm_stage_roboss, 2}, Case{rm::rm_stage_ionIcewater, 23},
                          Case{rm::rm_stage_ionIcebreaker, 1}, Case{rm::rm_stage_emperor, 11},
                          Case{rm::rm_stage_ionBoss, 0}, Case{rm::rm_menu, 0}})
        EXPECT_EQ(Script("scrBossGetIdFromRoom", {c.room}), c.boss) << c.room;
}

TEST_F(BossRecordsTest, DefeatedBossesAndTheirShare) {
    EXPECT_EQ(Script("scrBossGetTotal", {0}), 0);
    EXPECT_EQ(Script("scrBossGetTotal", {1}), 23);
    for (int unused : {4, 10, 13}) SetAt("stage_boss", unused, 1);
    EXPECT_EQ(Script("scrBossGetTotal", {0}), 0) << "bosses 4, 10 and 13 count by unlock flags";
    SetAt("stage_boss", 1, 1);
    // The share drops its fraction: 1 of 23 is 4.35, giving 4, and 12 of 23 is 52.17, giving 52.
    EXPECT_EQ(Script("scrBossGetPercent"), 4);
    // Starts at index 1 because flag 1 is already set; eleven more make 12.
    for (int i = 1; i < 12; ++i) SetAt("stage_boss", kBossFlags[i], 1);
    EXPECT_EQ(Script("scrBossGetTotal", {0}), 12);
    EXPECT_EQ(Script("scrBossGetPercent"), 52);
    for (int flag : kBossFlags) SetAt("stage_boss", flag, 1);
    // The 20 flags plus these two unlocks give 22; the third unlock below completes 23.
    SetAt("stage_unlock", 93, 2, 1);
    SetAt("stage_unlock", 72, 1, 1);
    EXPECT_EQ(Script("scrBossGetTotal", {0}), 22);
    SetAt("stage_unlock", 40, 3, 1);
    EXPECT_EQ(Script("scrBossGetTotal", {0}), 23);
    EXPECT_EQ(Script("scrBossGetPercent"), 100);
    // With argument 1 the result is 23 here as it was with nothing defeated, so it does not depend
    // on progress.
    EXPECT_EQ(Script("scrBossGetTotal", {1}), 23);
}

TEST_F(BossRecordsTest, RecordsPanelDrawsOneRowPerRecordSet) {
    CallSpy spy({"draw_sprite", "draw_text_pixel"});
    CallScript("scrDrawRecords", {100, 50, "a", "b", "c", "d"});
    EXPECT_EQ(spy.Count("draw_sprite") + spy.Count("draw_text_pixel"), 0u) << "no record, nothing drawn";

    // A lone record keeps its fixed row: entry 2 is drawn with text "c" in row 3, at y 50 + 9 * 3
    // = 77, and the rows above stay empty.
    SetAt("time_best", 2, 30);
    CallScript("scrDrawRecords", {100, 50, "a", "b", "c", "d"});
    ASSERT_EQ(spy.Count("draw_sprite"), 1u);
    const CallSpy::Args& frame = spy.Calls("draw_sprite")[0];
    EXPECT_EQ(frame.at(0).real(), spr::spr_569);
    // The frame is placed relative to the panel: 100 - 56 = 44 and 50 - 17 = 33.
    EXPECT_EQ(frame.at(1).real(), 6);
    EXPECT_EQ(frame.at(2).real(), 44);
    EXPECT_EQ(frame.at(3).real(), 33);
    ASSERT_EQ(spy.Count("draw_text_pixel"), 1u);
    const CallSpy::Args& line = spy.Calls("draw_text_pixel")[0];
    EXPECT_STREQ(line.at(0).text(), "c");
    EXPECT_EQ(line.at(1).real(), 100);
    EXPECT_EQ(line.at(2).real(), 77);
    EXPECT_EQ(line.at(5).real(), 16777215);
    EXPECT_EQ(line.at(8).real(), 11);

    // Without this the earlier line would still be counted, making five texts and shifting the row
    // indexes.
    spy.Clear();
    for (int k = 0; k < 4; ++k) SetAt("time_best", k, 10 + k);
    CallScript("scrDrawRecords", {100, 50, "a", "b", "c", "d"});
    ASSERT_EQ(spy.Count("draw_text_pixel"), 4u);
    // Rows from top to bottom do not follow the order of the text arguments.
    const char* texts[4] = {"a", "d", "b", "c"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_STREQ(spy.Calls("draw_text_pixel")[size_t(row)].at(0).text(), texts[row]);
        EXPECT_EQ(spy.Calls("draw_text_pixel")[size_t(row)].at(2).real(), 50 + 9 * row);
    }
}

TEST_F(BossRecordsTest, TheLeaderboardsFrameStaysInPlace) {
    Enter(rm::rm_leaderboards);
    SetAt("time_best", 0, 5);
    CallSpy spy({"draw_sprite", "draw_text_pixel"});
    CallScript("scrDrawRecords", {200, 90, "a", "b", "c", "d"});
    ASSERT_EQ(spy.Count("draw_sprite"), 1u);
    const CallSpy::Args& frame = spy.Calls("draw_sprite")[0];
    EXPECT_EQ(frame.at(0).real(), spr::spr_498);
    // The offsets of the test above would give 144 and 73 here; only the text still follows the x
    // passed in.
    EXPECT_EQ(frame.at(2).real(), 12);
    EXPECT_EQ(frame.at(3).real(), 172);
    ASSERT_EQ(spy.Count("draw_text_pixel"), 1u);
    EXPECT_EQ(spy.Calls("draw_text_pixel")[0].at(1).real(), 200);
}

}  // namespace
