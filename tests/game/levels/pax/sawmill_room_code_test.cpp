// The Sawmill Deck room code on the real room: the same instances from every
// way in, the two enemies of the harder modes, the cleared weather, and the
// settings the codes give (exit, teleporters, jump pads, loot, ladder, blocks).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each test sets the globals the room reads, enters the real room through EnterFrom, then finds
// the placed instances by their code number and checks which are alive or what their variables
// hold. Expected values sit in tables, so one loop serves all rows and a failure names the code
// and variable.
class SawmillRoomCodeTest : public UtilityTest {
protected:
    // The globals go in before Enter so that the room's start code sees them. The way in is a
    // CValue because a load passes the room as a plain number, while the other cases pass the room
    // constant.
    void EnterFrom(const CValue& from, double hardmode, int frames = 2) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_runaway);
        Run(frames);
    }
};

TEST_F(SawmillRoomCodeTest, EveryWayInKeepsTheSameInstancesAndTheHarderModesTwoMore) {
    const struct {
        const char* what;
        CValue from;
        double hardmode;
    } cases[] = {
        {"from the Hallway", rm::rm_stage_run, 0},
        {"from the world map", rm::rm_stage_desert, 0},
        {"from the Hallway, hard mode 1", rm::rm_stage_run, 1},
        {"a load, hard mode 2", double(rm::rm_stage_run), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Zero frames, so the check sees what the room start left, before any step can remove or
        // add an instance.
        EnterFrom(c.from, c.hardmode, 0);
        for (int32_t n = 0; n <= 23; ++n) {
            // A null instance below then means that the code was placed and its instance went, not
            // that the number is unknown.
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            // Code 15 at hardmode 0 gives false, at 1 or 2 true; code 14 gives true at any
            // difficulty.
            const bool kept = (n != 15 && n != 16) || c.hardmode > 0;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, kept) << "code " << n;
        }
    }
}

TEST_F(SawmillRoomCodeTest, TheCodesGiveTheirSettings) {
    // Both start above zero, so reading 0 after the entry shows that the room cleared them.
    SetGlobal("rain", 90);
    SetGlobal("snow", 3);
    EnterFrom(rm::rm_stage_run, 1);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0}, "destination", rm::rm_stage_run},
        {{1}, "tarx", 32},
        {{1}, "tary", 150},
        {{3, 11}, "tarx", 960},
        {{3, 11}, "tary", 850},
        {{10}, "tarx", 40},
        {{10}, "tary", 340},
        {{14}, "tarx", 1400},
        {{14}, "tary", 258},
        {{2, 7, 8}, "moveDir", 1},
        {{6, 9, 21}, "moveDir", -1},
        {{2}, "moveDist", 88},
        {{6, 7, 8, 9, 21}, "moveDist", 64},
        {{5}, "lid", 1},
        {{4}, "lid", 2},
        {{17}, "lid", 3},
        {{18}, "lid", 4},
        {{19}, "lid", 5},
        {{20}, "lid", 6},
        {{23}, "lid", 7},
        {{4}, "myid", 19},
        {{5}, "myid", 44},
        {{17}, "myid", 15},
        {{12}, "ladderkill", 1},
        {{13}, "spawn", 3},
        {{22}, "bottom", 2},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
}

}  // namespace
