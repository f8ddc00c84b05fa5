// The Spike Canyon room code on the real room: exactly one arrival kept by the
// room the player comes from, the room's light and rain on every start, the
// exits, the loot (the roll of chest 6 asked with 1, 3, 1), the one-way steps,
// the numbered plates, the snake's own segment number beside its item id, the
// workstation's note and the teleporter's target.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* SpikeCanyonPlaced(int32_t n) { return RoomCode_Instance(n); }

class SpikeCanyonRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_ionByup);
    }
};

TEST_F(SpikeCanyonRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartSetsTheLight) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from Vulcan Heat", rm::rm_stage_inside, 23},
        {"from Carbon Dunes", rm::rm_stage_darkfire, 6},
        {"from the Path of Fire", rm::rm_stage_ionBypath, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 64);
        EnterFrom(a.from);
        for (int32_t n : {0, 6, 23}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(SpikeCanyonPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    }
}

TEST_F(SpikeCanyonRoomCodeTest, TheCodesGiveTheirSettings) {
    CallSpy spy({"scr_inv_get_drop"});
    spy.Answer("scr_inv_get_drop", [](const CallSpy::Args&) { return CValue(41); });
    EnterFrom(rm::rm_stage_ionBypath);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {1, "destination", rm::rm_stage_inside},
        {2, "destination", rm::rm_stage_ionBypath},
        {5, "destination", rm::rm_stage_darkfire},
        {3, "lid", 3},
        {3, "myid", 75},
        {3, "myStrength", 1},
        {3, "canWaste", 0},
        {7, "lid", 1},
        {8, "lid", 2},
        {15, "lid", 5},
        {24, "lid", 4},
        {29, "lid", 6},
        {29, "myid", 41},
        {9, "iRepeat", 1},
        {10, "iRepeat", 1},
        {18, "myid", 4},
        {19, "myid", 2},
        {20, "myid", 1},
        {26, "myid", 3},
        {22, "myId", 0},
        {22, "unlockid", 2},
        {25, "unlockid", 2},
        {36, "tarx", 1000},
        {36, "tary", 2100},
    };
    for (int32_t n : {4, 11, 12, 13, 14, 16, 21, 27, 30, 31, 32, 34, 35}) settings.push_back({n, "platform", 1});
    for (int32_t n : {17, 18, 19, 20, 26, 28}) settings.push_back({n, "unlockid", 1});
    for (const Setting& s : settings) {
        ZMObjectBase* it = SpikeCanyonPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    ASSERT_EQ(spy.Count("scr_inv_get_drop"), 1u);
    const CallSpy::Args& roll = spy.Calls("scr_inv_get_drop").front();
    ASSERT_EQ(roll.size(), 3u);
    EXPECT_EQ(roll[0].real(), 1);
    EXPECT_EQ(roll[1].real(), 3);
    EXPECT_EQ(roll[2].real(), 1);
    // The snake's segment number is a variable of its own: its item id is its create event's.
    EXPECT_NE(InstanceValue(SpikeCanyonPlaced(22), "myid"), CValue(0)) << "code 22 wrote myid";
}

TEST_F(SpikeCanyonRoomCodeTest, TheWorkstationHoldsText443) {
    EnterFrom(rm::rm_stage_ionBypath);
    ZMObjectBase* station = SpikeCanyonPlaced(33);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(InstanceValue(station, "noteText"), CallScript("scr_text", {443}));
}

}  // namespace
