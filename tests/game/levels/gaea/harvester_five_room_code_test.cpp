// The Harvester V room code on the real room: the dark, dry hall on every start
// with the thunder of the room before left alone, the same instances whatever
// the way in and the difficulty, and the settings every code gives: the exit,
// the chest, the decision terminals and doors of flag 1 and the steps (two tied to flag 2).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* HarvesterFivePlaced(int32_t n) { return RoomCode_Instance(n); }

class HarvesterFiveRoomCodeTest : public UtilityTest {};

TEST_F(HarvesterFiveRoomCodeTest, EveryWayInKeepsEveryInstanceInTheDarkDryHall) {
    const struct {
        int32_t from;
        double hardmode;
    } entries[] = {{rm::rm_stage_ionGaeaCity, 0}, {rm::rm_stage_ionGaeaCity, 2}, {rm::rm_saveslot, 1}};
    for (const auto& e : entries) {
        SCOPED_TRACE(testing::Message() << e.from << " " << e.hardmode);
        SetGlobal("darkness", 0.1);
        SetGlobal("rain", 64);
        SetGlobal("thunder", 1);
        SetGlobal("stage_prev", e.from);
        SetGlobal("hardmode", e.hardmode);
        Enter(rm::rm_stage_ionGaeaTrap);
        for (int32_t n = 0; n <= 12; ++n) EXPECT_NE(HarvesterFivePlaced(n), nullptr) << "code " << n;
        EXPECT_FALSE(RoomCode_Placed(13));
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_EQ(InstanceCount(obj::objStageHarvester), 1) << "the harvester stands in its hall";
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 1) << "left as it was";
    }
}

TEST_F(HarvesterFiveRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("stage_prev", rm::rm_stage_ionGaeaCity);
    Enter(rm::rm_stage_ionGaeaTrap);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {{0, "destination", rm::rm_stage_ionGaeaCity}, {1, "lid", 1}};
    for (int32_t n : {2, 3, 10, 11, 12}) settings.push_back({n, "unlockid", 1});
    for (int32_t n : {4, 9}) settings.push_back({n, "unlockid", 2});
    for (int32_t n : {4, 5, 6, 7, 8, 9}) settings.push_back({n, "platform", 1});
    for (const Setting& s : settings) {
        ZMObjectBase* it = HarvesterFivePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {5, 6, 7, 8})
        EXPECT_EQ(Number(HarvesterFivePlaced(n), "unlockid"), 0) << "step " << n << " stays with flag 2";
}

}  // namespace
