// The new-game and new-game-plus resets, the slot file name and the deletion
// of a slot.
#include <gtest/gtest.h>

#include "tests/game/save/save_fixture.h"

namespace {

// Fills the tables with the traces of a played game, runs a reset and checks what is gone and what
// stayed. The full reset clears character and world, while the mode reset clears the world and
// keeps the character's level, items and times. Play() must run after a room is entered, since the
// fog grid sits on the controller, and again before each reset, since the previous one has changed
// the tables. Deleting a slot is tested by which of the two resets it leads to.
class ResetTest : public SaveTest {
protected:
    // A played character and world in every table the resets touch.
    void Play() {
        Put("itemShow", 0, 7);
        Put("itemShow", 5, 1);
        Put("quickbar", 2, 9);
        Put("invdata", 10, 2, 44);
        Put("worldMap", 40, 1, 12);
        Put("stage_unlock", 40, 3, 1);
        Put("stage_uplink", 40, 4, 1);
        Put("stage_visited", 40, 1);
        SetGlobal("hardmode", 2);
        SetGlobal("player_level", 9);
        SetGlobal("time_total", 500);
        SetGlobal("player_died", 4);
        SetGlobal("player_key", 3);
        CValue grid;
        // The grid is 45 by 45, larger than the 40 by 40 cells a reset fogs, and starts uncovered.
        // The outer cells can therefore show that the reset stops at 39.
        for (int32_t x = 44; x >= 0; --x) {
            CValue fog;  // each column its own array
            for (int32_t y = 44; y >= 0; --y) fog[y] = 0;
            grid[x] = fog;
        }
        SetInstanceValue(Control(), "mapFog", grid);
    }
    double Fog(int32_t x, int32_t y) { return Item(InstanceValue(Control(), "mapFog"), x, y).real(); }
};

TEST_F(ResetTest, FullAndModeResetsKeepWhatTheirKindKeeps) {
    struct Case {
        const char* script;
        bool full;
    };
    for (const Case& c : {Case{"scr_ini_reset", true}, Case{"scr_ini_modereset", false}}) {
        Enter(rm::rm_stats);
        SetGlobal("saveslot", 3);
        Write(SaveFile("iMapFog3.ini"), "[map]\n1s1x1y=\"0.000000\"\n");
        // A second slot's file, there to show that the deletion goes by saveslot.
        Write(SaveFile("iMapFog2.ini"), "[map]\n");
        Play();
        CallScriptAs(Control(), c.script);
        SCOPED_TRACE(c.script);
        EXPECT_EQ(At("itemShow", 0).real(), 7) << "entry 0 is never written";
        EXPECT_EQ(At("itemShow", 5).real(), c.full ? 0 : 1);
        EXPECT_EQ(At("itemShow", 17).real(), 1);
        EXPECT_EQ(At("quickbar", 2).real(), c.full ? 0 : 9);
        // Play() leaves this entry alone; both resets give it 3.
        EXPECT_EQ(At("quickbar", 4).real(), 3);
        // Rows 0 to 123, which is why the checks below look at 0, 1 and 123: a loop one short at
        // either end would show.
        EXPECT_EQ(GlobalValue("invdata").length(), 124);
        EXPECT_EQ(At("invdata", 10, 2).real(), c.full ? 0 : 44);
        if (c.full) {
            for (int32_t row : {0, 1, 123}) EXPECT_EQ(At("invdata", row, 0).real(), 1);
            EXPECT_EQ(At("invdata", 123).length(), 5);
            EXPECT_EQ(GlobalValue("player_storage").length(), 83);
        }
        // The first row, the one Play() changed and the last.
        for (int32_t s : {0, 40, 123}) {
            EXPECT_EQ(At("worldMap", s, 1).real(), -1);
            EXPECT_EQ(At("worldMap", s, 2).real(), -1);
            EXPECT_EQ(At("worldMap", s, 3).real(), 0);
        }
        EXPECT_EQ(At("stage_unlock", 40, 3).real(), 0);
        EXPECT_EQ(At("stage_uplink", 40, 4).real(), 0);
        EXPECT_EQ(At("stage_visited", 40).real(), 0);
        EXPECT_EQ(GlobalValue("hardmode").real(), c.full ? 0 : 2);
        EXPECT_EQ(GlobalValue("player_level").real(), c.full ? 1 : 9);
        EXPECT_EQ(GlobalValue("time_total").real(), c.full ? 0 : 500);
        EXPECT_EQ(GlobalValue("player_died").real(), c.full ? 0 : 4);
        EXPECT_EQ(GlobalValue("player_key").real(), 0);
        EXPECT_EQ(GlobalValue("stage_active").real(), rm::rm_stage_start);
        EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_start);
        EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_saveslot);
        EXPECT_EQ(GlobalValue("spawnz").real(), rm::rm_saveslot);
        EXPECT_EQ(Fog(0, 0), 1);
        EXPECT_EQ(Fog(39, 39), 1);
        EXPECT_EQ(Fog(40, 3), 0) << "cells from 40 on are left";
        EXPECT_EQ(Fog(3, 40), 0);
        // One comparison serves both cases: the file must be gone after a full reset and still
        // there after a mode reset.
        EXPECT_EQ(Exists(SaveFile("iMapFog3.ini")), !c.full) << "only the new game deletes the slot's fog";
        EXPECT_TRUE(Exists(SaveFile("iMapFog2.ini"))) << "another slot's fog stays";
    }
}

TEST_F(ResetTest, SlotFileNamesCarryTheWholeNumber) {
    EXPECT_STREQ(CallScript("scr_ini_file", {3}).text(), "VanStory3.tlk");
    // Two digits, so a name built from a single digit would fail.
    EXPECT_STREQ(CallScript("scr_ini_file", {12}).text(), "VanStory12.tlk");
}

TEST_F(ResetTest, DeletingASlotChoosesTheResetByLevelAndPlayAndAsksForASave) {
    struct Case {
        int level;
        int slotIntro;  // 0: the slot was played
        bool full;
        int after;
    };
    // An unplayed slot drops one level, a played one keeps its level, and the reset is full
    // whenever the result is 0. So level 2 unplayed becomes 1 with a mode reset, level 1 unplayed
    // becomes 0 with a full one, and level 0 stays 0 and is full either way.
    const Case cases[] = {{2, 0, false, 2}, {2, 1, false, 1}, {1, 1, true, 0}, {1, 0, false, 1}, {0, 0, true, 0},
                          {0, 1, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " intro " << c.slotIntro);
        Enter(rm::rm_stats);
        // Level 9 tells the resets apart afterwards: the full one turns it into 1, the mode reset
        // leaves it.
        SetGlobal("player_level", 9);
        SetGlobal("hardmode", c.level);
        SetGlobal("slotIntro", c.slotIntro);
        CallScript("scr_ini_killslot");
        EXPECT_EQ(GlobalValue("hardmode").real(), c.after);
        EXPECT_EQ(GlobalValue("player_level").real(), c.full ? 1 : 9);
        // No frame runs after the script, so the controller has not yet taken up the requests and
        // both flags can still be seen.
        EXPECT_EQ(InstanceValue(Control(), "savenow").real(), 1);
        EXPECT_EQ(InstanceValue(Control(), "saveOptions").real(), 1);
    }
}

}  // namespace
