// The Energy Flux room code on the real room: every entry gives the same
// settings (the exit, the production line's kind, the items, the mode switch
// and the two panels, the lever and the doors), whatever the way in or the
// mode; the room code leaves the thunder as it was, and the panel
// of code 19 has its number 0 set.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* EnergyFluxPlaced(int32_t n) { return RoomCode_Instance(n); }

class EnergyFluxRoomCodeTest : public UtilityTest {};

TEST_F(EnergyFluxRoomCodeTest, EveryEntryGivesTheSameSettings) {
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionFall}, {15, "lid", 1},     {15, "myid", 13},   {16, "lid", 2},
        {16, "myid", 18},                         {16, "myStrength", 3}, {17, "myid", 1}, {18, "myid", 1},
        {19, "myid", 0},                          {20, "unlockid", 1}, {21, "unlockid", 1}, {21, "noCam", 1},
        {22, "unlockid", 2},                      {22, "noCam", 1},
    };
    const struct {
        const char* what;
        int32_t from;
        double hardmode;
    } entries[] = {{"from Ion Drain", rm::rm_stage_ionFall, 0}, {"a load in hard mode", rm::rm_saveslot, 2}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.what);
        SetGlobal("stage_prev", e.from);
        SetGlobal("hardmode", e.hardmode);
        SetGlobal("thunder", 1);
        Enter(rm::rm_stage_casual);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 1) << "left as it was";
        for (int32_t n = 1; n <= 14; ++n) {
            ASSERT_NE(EnergyFluxPlaced(n), nullptr) << n;
            EXPECT_EQ(Number(EnergyFluxPlaced(n), "type"), 2) << "code " << n;
        }
        for (const auto& s : settings) {
            ASSERT_NE(EnergyFluxPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(EnergyFluxPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
    SetGlobal("thunder", 0);
}

}  // namespace
