// The CereLab D room code on the real room: the lab's darkness and dry air, the
// way back to the Moon Portal, link 1 of the lever and the door, and the
// corridor's cycling and the grid's sweeping lasers, the same from every arrival.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

class CereLabDRoomCodeTest : public UtilityTest {};

TEST_F(CereLabDRoomCodeTest, EveryArrivalGetsTheSameSettings) {
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionToggle},
        {1, "unlockid", 1}, {5, "unlockid", 1},
        {2, "onOff", 1}, {3, "onOff", 1}, {2, "xMove", 0}, {3, "xMove", 0},
        {4, "onOff", 1}, {6, "onOff", 1}, {7, "onOff", 1}, {8, "onOff", 1}, {9, "onOff", 1}, {10, "onOff", 1},
        {4, "xMove", 128}, {6, "xMove", 128}, {7, "xMove", 128}, {8, "xMove", 128}, {9, "xMove", 128},
        {10, "xMove", 128},
    };
    for (int32_t from : {rm::rm_stage_ionToggle, rm::rm_stage_ionCave, rm::rm_saveslot}) {
        SCOPED_TRACE(from);
        SetGlobal("darkness", 0);
        SetGlobal("rain", 1);
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionBrunMoon);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (const auto& s : settings) {
            ASSERT_NE(RoomCode_Instance(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(RoomCode_Instance(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
}

}  // namespace
