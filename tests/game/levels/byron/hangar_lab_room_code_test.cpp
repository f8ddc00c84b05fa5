// The Hangar Lab room code on the real room: full light and no rain with the
// thunder of the room before left alone (the stage start clears the snow
// itself), the way down, the lever and doors of flag 1, the staying levers and
// the door of flag 2, the chest and the artifact's pick-up.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* HangarLabPlaced(int32_t n) { return RoomCode_Instance(n); }

class HangarLabRoomCodeTest : public UtilityTest {};

TEST_F(HangarLabRoomCodeTest, LitAndDryWhileTheThunderStaysAsItWas) {
    for (double before : {0.0, 1.0}) {
        SCOPED_TRACE(before);
        SetGlobal("darkness", 0.8);
        SetGlobal("rain", 64);
        SetGlobal("thunder", before);
        SetGlobal("stage_prev", rm::rm_stage_ionClimb);
        Enter(rm::rm_stage_ionBytop);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), before);
    }
}

TEST_F(HangarLabRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("stage_prev", rm::rm_stage_ionClimb);
    Enter(rm::rm_stage_ionBytop);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "unlockid", 1}, {6, "unlockid", 1}, {8, "unlockid", 1},
        {1, "destination", rm::rm_stage_ionClimb},
        {2, "unlockid", 2}, {2, "reverse", 0},  {7, "unlockid", 2}, {7, "reverse", 0}, {3, "unlockid", 2},
        {4, "lid", 2},      {5, "lid", 1},      {5, "artifactId", 6},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = HangarLabPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
