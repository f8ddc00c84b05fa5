// The Drone Arena room code on the real room: the flag of a running fight
// cleared on every entry with the won flag kept, the spawn lists of the pads by
// wave, the waves in which the hazards stand in place, and the other settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the arena from one fixed room and reads what the codes left behind before anything has
// stepped. The fight's state lives in the global stage_unlock, in the row for this stage;
// SetArenaFlags prepares that row before the entry and ArenaFlag reads it back afterwards. The
// other tests need no flags: they compare each pad's phase list and a table of single variables
// with the expected values.
class DroneArenaRoomCodeTest : public UtilityTest {
protected:
    // Used as the index into stage_unlock and also as the stage_id expected after the entry, so
    // the two must agree.
    static constexpr int32_t kArenaStage = 50;
    // Enters the room and stops before its first step.
    void EnterArena() {
        // The previous room is the same one that code 1 must name as its destination.
        SetGlobal("stage_prev", rm::rm_stage_mech);
        Enter(rm::rm_stage_arena);
    }
    // Replaces the stage's whole row with eight zeros and then fills entries 1 and 2, so anything
    // else stored there is lost. The changed array is written back with SetGlobal, so the result
    // does not rely on the local value sharing storage with the global. Call it before EnterArena.
    static void SetArenaFlags(double running, double won) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = CallBuiltin("array_create", {8, 0});
        row[1] = running;
        row[2] = won;
        unlock[kArenaStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    // Fetches the global anew on each call, so after an entry it shows what the room left and not
    // what the test wrote.
    static double ArenaFlag(int32_t i) {
        const CValue row = GlobalValue("stage_unlock")[kArenaStage];
        return row[i].real();
    }
};

TEST_F(DroneArenaRoomCodeTest, EveryEntryClearsTheRunningFightAndKeepsTheWin) {
    SetGlobal("darkness", 0.5);
    SetGlobal("rain", 30);
    // Both flags start at 1, so the entry has to tell them apart: entry 1 must drop to 0 while
    // entry 2 stays 1.
    SetArenaFlags(1, 1);
    EnterArena();
    EXPECT_EQ(GlobalValue("stage_id").real(), kArenaStage);
    EXPECT_EQ(ArenaFlag(1), 0);
    EXPECT_EQ(ArenaFlag(2), 1);
    EXPECT_EQ(GlobalValue("darkness").real(), 0);
    // Unlike darkness, rain must come through the entry unchanged, so 30 is still expected.
    EXPECT_EQ(GlobalValue("rain").real(), 30);
}

TEST_F(DroneArenaRoomCodeTest, ThePadsSpawnListsFollowTheWaves) {
    EnterArena();
    const int32_t drone = obj::o_enemy_drone, v1 = obj::o_enemy_v1, v2 = obj::o_enemy_v2, v3 = obj::o_enemy_v3,
                  spimin = obj::o_enemy_spimin, prime = obj::o_enemy_prime;
    // Each waves list needs exactly ten numbers, since the loop below reads ten whatever the
    // length, and a shorter list would be read past its end.
    const struct {
        std::vector<int32_t> pads;
        std::vector<double> waves;  // entries 1 to 10
    } lists[] = {
        {{5, 6}, {drone, drone, v1, obj::obj_550, v2, obj::obj_531, prime, v3, obj::obj_543, obj::o_enemy_hammer}},
        {{7, 8}, {0, drone, v1, obj::obj_550, v2, obj::o_enemy_turret, obj::obj_543, obj::obj_531, v3, obj::obj_532}},
        {{12}, {v1, v2, v3, obj::obj_531, obj::obj_532, obj::obj_550, obj::obj_6, obj::objEnemyFace, obj::obj_165, obj::obj_6}},
        {{13, 14}, {0, 0, 0, spimin, spimin, obj::o_enemy_kamika, spimin, obj::o_enemy_lasball, prime, obj::o_enemy_spider}},
        {{15, 16}, {0, 0, spimin, v1, obj::obj_32, obj::obj_26, spimin, obj::obj_49, prime, obj::o_enemy_spimax}},
        {{17, 18}, {drone, v1, v2, obj::obj_550, obj::obj_531, obj::obj_532, obj::obj_165, prime, v3, obj::obj_6}},
        {{20}, {0, 0, 0, 0, spimin, obj::o_enemy_kamika, obj::o_enemy_ram, obj::o_enemy_kamika, obj::o_enemy_lasball, obj::obj_6}},
        {{29, 30}, {0, 0, 0, spimin, 0, spimin, 0, spimin, obj::obj_570, v3}},
    };
    for (const auto& l : lists) {
        for (int32_t n : l.pads) {
            ZMObjectBase* pad = RoomCode_Instance(n);
            ASSERT_NE(pad, nullptr) << "code " << n;
            const CValue phase = InstanceValue(pad, "phase");
            // Entry 0 of phase must be 0, and the waves count from 1, so wave 3 of pad 12 is
            // phase[3] and is compared with waves[2], which is v3.
            EXPECT_EQ(phase[0].real(), 0) << "code " << n;
            for (int32_t wave = 1; wave <= 10; ++wave)
                EXPECT_EQ(phase[wave].real(), l.waves[wave - 1]) << "code " << n << " wave " << wave;
        }
    }
}

TEST_F(DroneArenaRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterArena();
    // The arena_min rows cover fourteen codes with the values 2, 4, 6, 7, 8 and 9. Only the stored
    // number is checked here; no wave is played. The 57 that code 42 holds as trigid is also the
    // number of a code in this table, the one with lid 1.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0, 23, 24, 25, 27, 28, 54}, "unlockid", 1},
        {{56}, "unlockid", 2},
        {{1}, "destination", rm::rm_stage_mech},
        {{2, 3, 4}, "guardians", 1},
        {{9, 10, 11, 26, 38, 45, 59}, "platform", 1},
        {{19}, "type", 1},
        {{21, 22}, "arena_min", 4},
        {{39, 40}, "arena_min", 6},
        {{43, 44}, "arena_min", 2},
        {{46, 47}, "arena_min", 8},
        {{48, 49}, "arena_min", 9},
        {{50, 51, 52, 53}, "arena_min", 7},
        {{31, 32}, "tarx", 300},
        {{31, 32}, "tary", 460},
        {{33, 55}, "holdup", 1},
        {{34, 35, 36, 37}, "moveIt", 0},
        {{41}, "turn", 0},
        {{42}, "trigid", 57},
        {{42}, "character", 7},
        {{57}, "lid", 1},
        {{58}, "lid", 2},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // The instance is read on the next line, so a missing one has to end the test here.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
}

}  // namespace
