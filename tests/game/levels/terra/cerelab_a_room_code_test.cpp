// The CereLab A room code on the real room: the settings the codes give (the
// exit, the fountain and its lever on link 2, the three numbered puzzle plates
// and their door on link 1, the room's darkness), the same from every arrival.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* CereLabPlaced(int32_t n) { return RoomCode_Instance(n); }

class CereLabARoomCodeTest : public UtilityTest {};

TEST_F(CereLabARoomCodeTest, EveryArrivalGetsTheSameSettings) {
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionCharger}, {1, "unlockid", 2}, {1, "lid", 1},
        {2, "unlockid", 1}, {2, "myid", 1}, {3, "unlockid", 1}, {3, "myid", 2}, {4, "unlockid", 1},
        {4, "myid", 3},     {5, "unlockid", 2}, {6, "unlockid", 1},
    };
    for (int32_t from : {rm::rm_stage_ionCharger, rm::rm_saveslot}) {
        SCOPED_TRACE(from);
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionBrunnen);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (const auto& s : settings) {
            ASSERT_NE(CereLabPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(CereLabPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
}

}  // namespace
