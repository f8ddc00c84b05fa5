// Start-up of the generated game: the global state scr_init leaves in room 0
// and the move to the intro room once the countdown has run.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// An element of an array value, read without making anything.
CValue Item(const CValue& array, int32_t index) { return array[index]; }
CValue Item(const CValue& array, int32_t i, int32_t j) { return Item(Item(array, i), j); }

class GameStartTest : public RunningGameTest {
protected:

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(GameStartTest, TheStartUpRoomLeavesTheDocumentedGlobals) {
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_init);
    struct Case {
        const char* name;
        double value;
    };
    // The stat balance runs right after the initial values with four points in each
    // attribute: hit points 20 + 2 × 4 + 4, psi 320 + 10 × 4 + 5 × 4 with a sixth
    // as the threshold, and the charge minimum 5.
    for (const Case& c : {Case{"view_xw2", 192}, Case{"view_yh2", 108}, Case{"setgui_w", 384}, Case{"view_yh", 216},
                          Case{"player_hpmax", 32}, Case{"player_hp", 32}, Case{"player_psimin", 63},
                          Case{"player_psi", 240}, Case{"player_oxygen", 360}, Case{"player_req", 2386},
                          Case{"freeAim", 1}, Case{"final", 1}, Case{"loading", 1}, Case{"stage_active", rm::rm_stage_start},
                          Case{"spawnz", rm::rm_saveslot}, Case{"betaverseEntry", rm::rm_stage_ionCity},
                          Case{"audio_room", rm::rm_init}, Case{"view_follow", obj::o_player_creator},
                          Case{"switch_os", 0}, Case{"playstation", 0}, Case{"xboxone", 0}, Case{"console", 0},
                          Case{"useBuffer", 0}, Case{"control_gptype", 0}, Case{"gp", 0}, Case{"steam", 0},
                          Case{"chargemin", 5}, Case{"fx_noise", 1}, Case{"deadzone", 0.15}})
        EXPECT_DOUBLE_EQ(GlobalValue(c.name).real(), c.value) << c.name;
    EXPECT_STREQ(GlobalValue("version").text(), "1.0.4");
    EXPECT_STREQ(GlobalValue("serverPort").text(), "6565");
    EXPECT_FALSE(GlobalValue("haveserver").truth());
}

TEST_F(GameStartTest, ArraysHaveTheirFullLengthsAndUnwrittenSlotsReadZero) {
    struct Case {
        const char* name;
        int32_t length;
    };
    for (const Case& c : {Case{"stageChecksumGet", 124}, Case{"stageChecksumSet", 124}, Case{"iScanDone", 221},
                          Case{"iKeys", 9}, Case{"stage_tutorial", 70}, Case{"achievements", 25}, Case{"ammo", 5},
                          Case{"stage_unlock", 124}, Case{"stage_drop", 124}, Case{"stage_visited", 124},
                          Case{"stage_boss", 25}, Case{"skill", 89}, Case{"invdata", 124}, Case{"item_new", 5}})
        EXPECT_EQ(GlobalValue(c.name).length(), c.length) << c.name;
    EXPECT_EQ(Item(GlobalValue("iScanDone"), 0).real(), 0);
    EXPECT_EQ(Item(GlobalValue("iKeys"), 8).length(), 12);
    EXPECT_EQ(Item(GlobalValue("iKeys"), 8, 0).real(), 0);
    EXPECT_EQ(Item(GlobalValue("stage_unlock"), 123).length(), 21);
    EXPECT_EQ(Item(GlobalValue("ammo"), 4, 2).real(), 46);
    EXPECT_EQ(Item(GlobalValue("ammo"), 1, 1).real(), 12);
    EXPECT_EQ(Item(GlobalValue("stage_req"), 8).real(), 96);
    EXPECT_EQ(Item(GlobalValue("player_stats"), 0).real(), 4) << "the new-game reset gives every stat 4";
    EXPECT_EQ(Item(GlobalValue("player_stats"), 4).real(), 4);
    EXPECT_EQ(Item(GlobalValue("item_new"), 0).real(), -1);
    EXPECT_STREQ(Item(GlobalValue("iNumba"), 13).text(), "6");
}

TEST_F(GameStartTest, TheIntroRoomIsRequestedOnTheEleventhStep) {
    Run(10);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_init) << "the countdown from 10 is still running";
    Run(1);
    EXPECT_NE(Run_CurrentRoomIndex(), rm::rm_init);
}

// The game restarted (twice), and then stopped and started again in the same
// process, starts as the first start did: the start-up globals are there
// when the controller's Create runs in a menu room.
TEST_F(GameStartTest, RestartsAndASecondStartInOneProcessStartAsTheFirst) {
    auto checkStarted = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_init);
        EXPECT_DOUBLE_EQ(GlobalValue("switch_os").real(), 0);
        EXPECT_NE(Enter(rm::rm_menu), nullptr);
        EXPECT_EQ(Errors(), "");
    };
    checkStarted("first start");
    for (const char* when : {"first restart", "second restart"}) {
        Run_SetNewRoom(ROOM_CHANGE_RESTART_GAME);
        Run(1);
        checkStarted(when);
    }
    Stop();
    ASSERT_TRUE(Start()) << m_release.Text();
    checkStarted("second start");
    Stop();
    ASSERT_TRUE(Start()) << m_release.Text();
    checkStarted("third start");
}

}  // namespace
