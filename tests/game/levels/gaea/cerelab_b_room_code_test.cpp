// The CereLab B room code on the real room: the same settings from every arrival
// (the exit, the fountain and its lever on link 1, the fountain's drop flag, the
// room's darkness and rain), and the lever's link waking the fountain.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

constexpr int32_t kCereLabBStage = 89;

ZMObjectBase* CereLabBPlaced(int32_t n) { return RoomCode_Instance(n); }

class CereLabBRoomCodeTest : public UtilityTest {
protected:
    // Enters with the stage's link 1 at `flag`.
    void CereLabBEnter(int32_t from, double flag = 0) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kCereLabBStage ? CValue(unlock[kCereLabBStage]) : CValue();
        row[1] = flag;
        unlock[kCereLabBStage] = row;
        SetGlobal("stage_unlock", unlock);
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionBrun2);
    }
};

TEST_F(CereLabBRoomCodeTest, EveryArrivalGetsTheSameSettings) {
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_wasteland}, {1, "unlockid", 1}, {1, "lid", 1}, {2, "unlockid", 1},
    };
    for (int32_t from : {rm::rm_stage_wasteland, rm::rm_saveslot}) {
        SCOPED_TRACE(from);
        SetGlobal("darkness", 0);
        SetGlobal("rain", 120);
        SetGlobal("thunder", 1);
        CereLabBEnter(from);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        EXPECT_EQ(GlobalValue("thunder").real(), 1) << "the room leaves the thunder as it was";
        for (const auto& s : settings) {
            ASSERT_NE(CereLabBPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(CereLabBPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
}

TEST_F(CereLabBRoomCodeTest, TheFountainSleepsUntilTheLeversLinkIsSet) {
    for (double flag : {0.0, 1.0}) {
        SCOPED_TRACE(flag);
        CereLabBEnter(rm::rm_stage_wasteland, flag);
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        SetGlobal("mouselock", 0);
        Run(3);
        ASSERT_NE(CereLabBPlaced(1), nullptr);
        EXPECT_EQ(Number(CereLabBPlaced(1), "iState"), flag == 1 ? 1 : 0) << "dormant, or waking";
    }
}

}  // namespace
