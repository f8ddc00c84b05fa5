// The Mechanism room code on the real room: exactly one arrival kept by the way
// the player came, the enemies each difficulty keeps, the cleared weather, the
// random and fixed pick-ups, and the settings of the doors, ladders, blocks,
// spawners, lasers, platforms, terminals, teleporters and notes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Sets the globals for the way in and the difficulty, enters the real room, and compares its
// instances with tables of expected values. Instances are looked up by code number:
// RoomCode_Placed tells whether the room has a record for the code, and RoomCode_Instance gives
// null where the instance was not kept. Both tests enter through EnterMechanismFrom and look at
// the result straight after it, with no frames run in between.
class MechanismRoomCodeTest : public UtilityTest {
protected:
    // Enters the room and stops before its first step (the creators bring the player in and go).
    void EnterMechanismFrom(const CValue& from, double hardmode = 0) {
        // Both globals go in before Enter, because what the room keeps is settled during entry.
        // Leaving out hardmode means 0, so none of the hard-mode instances are there.
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_mechanism);
    }
};

TEST_F(MechanismRoomCodeTest, TheArrivalAndEachDifficultyKeepTheirInstances) {
    // The lists add up as difficulty rises: at 0 neither is present, at 1 code 38 is there but 37
    // is not, and at 2 both are.
    const std::vector<int32_t> hard2 = {37, 107, 108, 111}, hard1 = {38, 39, 110, 112, 113, 114, 115};
    // The third row passes the room as a plain double, which must choose the same arrival as the
    // first row. The last is neither neighbour and must fall back to code 0.
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        bool fromCereLab;
    } cases[] = {
        {"from CereLab C", rm::rm_stage_ionPaxBrun, 0, true},
        {"from Waste Slopes, hard mode 1", rm::rm_stage_ladders, 1, false},
        {"a load after CereLab C (a room index), hard mode 2", double(rm::rm_stage_ionPaxBrun), 2, true},
        {"from the world map", rm::rm_stage_desert, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterMechanismFrom(c.from, c.hardmode);
        // Without this, a code number the room does not have would also give null and pass as a
        // removed arrival.
        ASSERT_TRUE(RoomCode_Placed(0) && RoomCode_Placed(1));
        EXPECT_EQ(RoomCode_Instance(1) != nullptr, c.fromCereLab);
        EXPECT_EQ(RoomCode_Instance(0) != nullptr, !c.fromCereLab);
        for (int32_t n : hard2) EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.hardmode >= 2) << "code " << n;
        for (int32_t n : hard1) EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.hardmode >= 1) << "code " << n;
    }
}

TEST_F(MechanismRoomCodeTest, TheCodesGiveTheirSettings) {
    // Non-zero values go in first, so the zeros read below show that entering the room cleared
    // them.
    SetGlobal("darkness", 0.6);
    SetGlobal("rain", 80);
    SetGlobal("snow", 3);
    EnterMechanismFrom(rm::rm_stage_ladders);
    EXPECT_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    // A code may stand in several rows: 58 must have both lid 5 and myid 43. Codes kept just by a
    // harder mode have no row, since this test enters at hardmode 0.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{42}, "destination", rm::rm_stage_ladders},
        {{43}, "destination", rm::rm_stage_ionPaxBrun},
        {{2, 3, 4, 50, 51, 52}, "noCam", 1},
        {{2, 3, 4, 53, 54, 55, 56, 109}, "unlockid", 1},
        {{9, 44}, "unlockid", 2},
        {{10, 45}, "unlockid", 3},
        {{13, 46}, "unlockid", 4},
        {{14, 15, 49}, "unlockid", 5},
        {{17, 47}, "unlockid", 6},
        {{20, 48}, "unlockid", 7},
        {{24}, "unlockid", 8},
        {{27}, "unlockid", 9},
        {{102, 103, 120}, "unlockid", 10},
        {{104, 105}, "unlockid", 11},
        {{116, 117, 118}, "unlockid", 12},
        {{10, 24}, "spawn", 2},
        {{13, 17, 20}, "spawn", 1},
        {{27}, "spawn", 4},
        {{102}, "spawn", 9},
        {{50, 51, 52}, "lockid", 1},
        {{5}, "lid", 1},
        {{6}, "lid", 2},
        {{7}, "lid", 3},
        {{57}, "lid", 4},
        {{58}, "lid", 5},
        {{58}, "myid", 43},
        {{23}, "lid", 6},
        {{81}, "lid", 7},
        {{82}, "lid", 8},
        {{93}, "lid", 9},
        {{119}, "lid", 10},
        {{81, 82, 119}, "sBig", 1},
        {{8}, "tid", 1},
        {{21}, "tid", 2},
        {{22}, "tid", 3},
        {{26}, "tid", 4},
        {{11, 12, 16, 18, 19, 25, 28, 101}, "ladderkill", 1},
        {{29, 30, 31, 32, 33, 34, 35, 36, 91, 92}, "platform", 1},
        {{40}, "tarx", 480},
        {{40}, "tary", 56},
        {{41}, "tarx", 24},
        {{41}, "tary", 304},
        {{59, 60, 61, 62, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 79, 80}, "destroyable", 1},
        {{78, 83, 84, 85, 86, 87, 88, 89}, "destroyable", 1},
        {{78, 83, 84, 85, 86, 87, 88, 89}, "bottom", 0},
        {{90, 94, 95, 96, 97, 98, 99, 100}, "blockType", obj::o_block_round16},
        {{91}, "dir", -1},
        {{92}, "dir", 1},
        {{91, 92}, "mo_dist_max", 96},
        {{91, 92}, "bottom", 1},
        {{91, 92}, "move", 1},
        {{116}, "iTerminal", 1},
        {{120}, "onOff", 1},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // Ends the whole test at the first missing instance, before Number would be given a
            // null pointer.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // Compared with what scr_text returns rather than with literals, so rewording a note does not
    // break the test.
    EXPECT_EQ(InstanceValue(RoomCode_Instance(63), "noteText"), CallScript("scr_text", {70}));
    EXPECT_EQ(InstanceValue(RoomCode_Instance(106), "noteText"), CallScript("scr_text", {71}));
    // Here it is enough that some myid was stored; no number is expected, unlike for 58 in the
    // table.
    for (int32_t n : {57, 93}) EXPECT_FALSE(InstanceValue(RoomCode_Instance(n), "myid").isUndefined()) << "code " << n;
}

}  // namespace
