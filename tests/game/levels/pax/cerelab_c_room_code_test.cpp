// The CereLab C room code on the real room: the same settings at every start
// (the dark, dry lab; the exit; the door and plates of the puzzle in code
// order; the sale stand's goods and price; the note), with thunder left as
// the previous room had it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

class CereLabCRoomCodeTest : public UtilityTest {};

TEST_F(CereLabCRoomCodeTest, EveryStartGivesTheSameSettings) {
    for (double hardmode : {0.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        SetGlobal("stage_prev", rm::rm_stage_mechanism);
        SetGlobal("hardmode", hardmode);
        SetGlobal("rain", 40);
        SetGlobal("thunder", 1);
        Enter(rm::rm_stage_ionPaxBrun);
        Run(2);
        EXPECT_NEAR(GlobalValue("darkness").real(), 0.8, 1e-9);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        // Snow the controller clears on every planet but ICAR; thunder stays.
        EXPECT_EQ(GlobalValue("snow").real(), 0);
        EXPECT_EQ(GlobalValue("thunder").real(), 1);
        const struct {
            int32_t n;
            const char* variable;
            double value;
        } settings[] = {
            {0, "destination", rm::rm_stage_mechanism},
            {1, "unlockid", 1},
            {2, "unlockid", 1}, {2, "myid", 2},
            {3, "unlockid", 1}, {3, "myid", 1},
            {4, "unlockid", 1}, {4, "myid", 3},
            {5, "unlockid", 1}, {5, "myid", 4},
            {6, "price", 5200}, {6, "object", 15},
        };
        for (const auto& s : settings) {
            ZMObjectBase* instance = RoomCode_Instance(s.n);
            ASSERT_NE(instance, nullptr) << "code " << s.n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
        ZMObjectBase* note = RoomCode_Instance(7);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(InstanceValue(note, "noteText"), CallScript("scr_text", {470}));
    }
    SetGlobal("thunder", 0);
}

}  // namespace
