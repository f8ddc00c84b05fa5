// The Harvester II room code on the real room: the darkness on every start with
// rain and snow off and the thunder left as it was, the note's text, and the
// settings the codes give (exits, the decision terminal's group, platforms, chest).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* HarvesterTwoPlaced(int32_t n) { return RoomCode_Instance(n); }

class HarvesterTwoRoomCodeTest : public UtilityTest {
protected:
    void EnterFromIceCliff() {
        SetGlobal("stage_prev", rm::rm_stage_giant);
        Enter(rm::rm_stage_ionIcarTrap);
    }
};

TEST_F(HarvesterTwoRoomCodeTest, EveryStartDarkensTheHallAndLeavesTheThunder) {
    for (double thunder : {0.0, 1.0}) {
        SetGlobal("darkness", 0);
        SetGlobal("rain", 64);
        SetGlobal("snow", 96);
        SetGlobal("thunder", thunder);
        EnterFromIceCliff();
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), thunder);
    }
}

TEST_F(HarvesterTwoRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFromIceCliff();
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_giant}, {11, "destination", rm::rm_stage_ice},
        {1, "lid", 1},       {2, "unlockid", 1}, {3, "unlockid", 1}, {4, "unlockid", 1},
        {5, "platform", 1},  {7, "platform", 1}, {8, "platform", 1}, {10, "platform", 1},
        {6, "platform", 1},  {6, "unlockid", 2}, {9, "platform", 1}, {9, "unlockid", 2},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = HarvesterTwoPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    ZMObjectBase* note = HarvesterTwoPlaced(12);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(std::string(InstanceValue(note, "noteText").text()), std::string(Call(note, "scr_text", {442}).text()));
    EXPECT_FALSE(std::string(InstanceValue(note, "noteText").text()).empty());
}

}  // namespace
