// The Harvester III room code on the real room: the dark, dry hall on every start
// with the thunder of the room before left alone (the stage start clears the snow
// itself), the same instances whatever the way in
// and the difficulty, and the settings every code gives: the exit, the chest, the
// decision terminals and doors of flag 1, the steps (two tied to flag 2) and the core.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* HarvesterThreePlaced(int32_t n) { return RoomCode_Instance(n); }

class HarvesterThreeRoomCodeTest : public UtilityTest {};

TEST_F(HarvesterThreeRoomCodeTest, EveryWayInKeepsEveryInstanceInTheDarkDryHall) {
    const struct {
        int32_t from;
        double hardmode;
    } entries[] = {{rm::rm_stage_ionByCity, 0}, {rm::rm_stage_ionByCity, 2}, {rm::rm_saveslot, 1}};
    for (const auto& e : entries) {
        SCOPED_TRACE(testing::Message() << e.from << " " << e.hardmode);
        SetGlobal("darkness", 0.1);
        SetGlobal("rain", 64);
        SetGlobal("thunder", 1);
        SetGlobal("stage_prev", e.from);
        SetGlobal("hardmode", e.hardmode);
        Enter(rm::rm_stage_ionByronTrap);
        for (int32_t n = 0; n <= 13; ++n) EXPECT_NE(HarvesterThreePlaced(n), nullptr) << "code " << n;
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 1) << "left as it was";
    }
}

TEST_F(HarvesterThreeRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("stage_prev", rm::rm_stage_ionByCity);
    Enter(rm::rm_stage_ionByronTrap);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {{0, "destination", rm::rm_stage_ionByCity}, {1, "lid", 1}, {13, "unlockid", 3}};
    for (int32_t n : {2, 3, 10, 11, 12}) settings.push_back({n, "unlockid", 1});
    for (int32_t n : {4, 9}) settings.push_back({n, "unlockid", 2});
    for (int32_t n : {4, 5, 6, 7, 8, 9}) settings.push_back({n, "platform", 1});
    for (const Setting& s : settings) {
        ZMObjectBase* it = HarvesterThreePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
