// The Harvester IV room code on the real room: the same settings at every start
// (the dark, dry hall; the exit; the chest's slot; the flags of the decision terminal, the
// boss terminal and the vault doors; the platform steps), with thunder left as
// the previous room had it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

class HarvesterIVRoomCodeTest : public UtilityTest {};

TEST_F(HarvesterIVRoomCodeTest, EveryStartGivesTheSameSettings) {
    for (double hardmode : {0.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        SetGlobal("stage_prev", rm::rm_stage_mech);
        SetGlobal("hardmode", hardmode);
        SetGlobal("rain", 40);
        SetGlobal("thunder", 1);
        Enter(rm::rm_stage_ionPaxTrap);
        Run(2);
        EXPECT_NEAR(GlobalValue("darkness").real(), 0.8, 1e-9);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        // Snow the controller clears on every planet but ICAR; thunder stays.
        EXPECT_EQ(GlobalValue("snow").real(), 0);
        EXPECT_EQ(GlobalValue("thunder").real(), 1);
        const struct {
            std::vector<int32_t> numbers;
            const char* variable;
            double value;
        } settings[] = {
            {{0}, "destination", rm::rm_stage_mech},
            {{1}, "lid", 3},
            {{2}, "unlockid", 1},
            {{3, 4, 5}, "unlockid", 4},
            {{4}, "iamboss", 4},
            {{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "platform", 1},
        };
        for (const auto& s : settings) {
            for (int32_t n : s.numbers) {
                ZMObjectBase* instance = RoomCode_Instance(n);
                ASSERT_NE(instance, nullptr) << "code " << n;
                EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
            }
        }
    }
    SetGlobal("thunder", 0);
}

}  // namespace
