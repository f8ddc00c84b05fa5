// The Waste Slopes room code on the real room: one arrival kept by the room the
// player came from, the harder modes' enemies, the unhurtable turrets, the
// sideways lift's run from its own place, the gear rolls, the cleared weather,
// and the settings every code gives (hammers, blocks, links, spawners, loot,
// teleporters, trader, exits).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each test enters the real room through EnterFrom, which stores the previous room and the
// difficulty first, and then checks the instances that the room code left, by code number. Most
// checks read variables straight after the entry, before any step is run, so they see what the
// codes set and not later movement. The turret test also calls the damage script itself, and the
// weather test runs two steps before it reads the globals.
class WasteSlopesRoomCodeTest : public UtilityTest {
protected:
    // Taking a CValue lets a room given as a double reach the global unconverted, as after a load.
    // The difficulty is written on every entry, so a value from an earlier pass can't carry over.
    void EnterFrom(const CValue& from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ladders);
    }
};

TEST_F(WasteSlopesRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from Mechanism", rm::rm_stage_mechanism, 78},
        {"from the Desert Zone", rm::rm_stage_desert, 83},
        {"from the Sentry Tower", rm::rm_stage_tower, 3},
        {"a load after the Desert Zone (a room index)", double(rm::rm_stage_desert), 83},
        {"from the world map's teleport (Clone Center)", rm::rm_stage_start, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from);
        // Code 3 is both the Sentry Tower's arrival and the fallback: coming from rm_stage_start
        // also keeps 3 and removes 78 and 83.
        for (int32_t n : {3, 78, 83}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(WasteSlopesRoomCodeTest, TheHarderModesKeepTheirEnemies) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterFrom(rm::rm_stage_tower, hardmode);
        for (int32_t n : {59, 60}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            // Both enemies share one threshold: they go at 0 and stay at 1 and 2.
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode > 0) << "code " << n;
        }
    }
}

TEST_F(WasteSlopesRoomCodeTest, TheTurretsIgnoreHitsAndReloadEverySixtySteps) {
    EnterFrom(rm::rm_stage_tower);
    for (int32_t n : {25, 26, 27, 28, 29}) {
        ZMObjectBase* enemy = RoomCode_Instance(n);
        ASSERT_NE(enemy, nullptr) << "code " << n;
        EXPECT_EQ(Number(enemy, "takeDamage"), 0) << "code " << n;
        // Code 29 is checked only for ignoring damage; the reload of 60 is expected of 25 to 28.
        if (n != 29) {
            EXPECT_EQ(Number(enemy, "firecd_init"), 60) << "code " << n;
        }
    }
    // A shot on a turret leaves its hit points as they were; on the same turret
    // made hurtable again, the same shot costs one.
    ZMObjectBase* turret = RoomCode_Instance(25);
    // A known hit point count makes the result independent of the object's own.
    SetInstanceValue(turret, "hp", 10);
    // The shot is made at the turret's own position so that the two overlap when the damage script
    // looks for a hit.
    Make(obj::o_bullet_shotgun, Get(turret, "x"), Get(turret, "y"));
    CallScriptAs(turret, "scr_enemy_damage");
    EXPECT_EQ(Number(turret, "hp"), 10);
    // This second call is the control: no step runs in between, so the same shot is still in
    // place, and the drop from 10 to 9 shows that takeDamage, not a missed hit, kept the first
    // count at 10.
    SetInstanceValue(turret, "takeDamage", 1);
    CallScriptAs(turret, "scr_enemy_damage");
    EXPECT_EQ(Number(turret, "hp"), 9);
}

TEST_F(WasteSlopesRoomCodeTest, TheSidewaysLiftRunsFromItsOwnPlace) {
    EnterFrom(rm::rm_stage_tower);
    ZMObjectBase* lift = RoomCode_Instance(79);
    ASSERT_NE(lift, nullptr);
    // The end is relative to the placed x, so moving the lift in the room moves its whole run:
    // placed at 300, it would go from 300 to 540.
    EXPECT_EQ(Number(lift, "end_x"), RoomCode_Record(79)->x + 240);
    EXPECT_EQ(Number(lift, "start_x"), RoomCode_Record(79)->x);
}

TEST_F(WasteSlopesRoomCodeTest, TheRoomClearsRainAndSnow) {
    // Both start above zero, so the zeros below can only come from entering and running the room.
    SetGlobal("rain", 64);
    SetGlobal("snow", 12);
    EnterFrom(rm::rm_stage_tower);
    Run(2);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

TEST_F(WasteSlopesRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_tower, 1);
    // Each row names the codes that share one value, and a code may appear in several rows: 9 is
    // checked for dir 1, mo_dist_max 224, move 1 and wait 1. The link numbers don't repeat: the
    // single lid rows use 1 to 8, and the four of code 81 go on from 9 to 12.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0, 1, 2, 63}, "img", 0},
        {{23}, "tid", 1},
        {{4}, "tid", 2},
        {{5}, "tid", 3},
        {{71}, "tid", 4},
        {{8}, "drawfx", 1},
        {{9, 24}, "dir", 1},
        {{22}, "dir", -1},
        {{9}, "mo_dist_max", 224},
        {{22}, "mo_dist_max", 128},
        {{24}, "mo_dist_max", 100},
        {{9, 22, 24}, "move", 1},
        {{9, 22}, "wait", 1},
        {{24}, "noplatform", 1},
        {{16, 18}, "unlockid", 1},
        {{15, 17}, "unlockid", 2},
        {{19, 21}, "unlockid", 3},
        {{31, 74, 75}, "unlockid", 4},
        {{32, 76, 77}, "unlockid", 5},
        {{38}, "unlockid", 6},
        {{10}, "unlockid", 7},
        {{10}, "spawn", 12},
        {{21, 38}, "spawn", 2},
        {{20, 34, 36, 37}, "ladderkill", 1},
        {{35, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 62, 64, 65, 67, 68, 69, 72, 73, 80},
         "bottom",
         3},
        {{66}, "bottom", 2},
        {{11}, "lid", 1},
        {{12}, "lid", 2},
        {{30}, "lid", 3},
        {{33}, "lid", 4},
        {{41}, "lid", 5},
        {{42}, "lid", 6},
        {{70}, "lid", 7},
        {{61}, "lid", 8},
        {{61}, "myid", 18},
        {{39}, "tarx", 1000},
        {{39}, "tary", 470},
        {{40}, "tarx", 1260},
        {{40}, "tary", 700},
        {{81}, "lid1", 9},
        {{81}, "lid2", 10},
        {{81}, "lid3", 11},
        {{81}, "lid4", 12},
        {{6}, "destination", rm::rm_stage_mechanism},
        {{7}, "destination", rm::rm_stage_tower},
        {{82}, "destination", rm::rm_stage_desert},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // The assertion ends the test at a missing instance, before its variable is read.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // For these three only a myid above zero is required, while code 61 is held to exactly 18 in
    // the table.
    for (int32_t n : {11, 33, 70}) EXPECT_GT(Number(RoomCode_Instance(n), "myid"), 0) << "code " << n;
}

}  // namespace
