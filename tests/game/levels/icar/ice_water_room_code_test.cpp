// The Ice Water room code on the real room: exactly one arrival kept by the
// room the player comes from, no weather on any start (whatever snow the room
// before left), the drawn chest, the note, and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Ice Water room through the fixture and checks what its numbered codes leave behind,
// both in the globals and on the placed instances. A test sets its globals first, then calls
// EnterFrom, and only then looks instances up by code number, since the results under test are
// those of the entry. The lookup gives null for an arrival that was removed, and the arrival test
// relies on that.
ZMObjectBase* IceWaterPlaced(int32_t n) { return RoomCode_Instance(n); }

class IceWaterRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionIcewater);
    }
};

TEST_F(IceWaterRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from Ice Cliff", rm::rm_stage_giant, 21},
        {"from Castle Base", rm::rm_stage_castle, 5},
        {"a load", rm::rm_saveslot, 5},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterFrom(a.from);
        for (int32_t n : {5, 21}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // One comparison checks both directions: coming from rm_stage_giant, code 21 must
            // exist and code 5 must be null. The RoomCode_Placed assertion before it keeps a
            // number the room doesn't place from passing as a removed arrival.
            EXPECT_EQ(IceWaterPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(IceWaterRoomCodeTest, NoWeatherAfterASnowyRoom) {
    SetGlobal("darkness", 0.5);
    SetGlobal("rain", 0);
    // Snow at 96 and thunder at 1 start away from the expected 0, so the check passes only if the
    // entry clears them.
    SetGlobal("snow", 96);
    SetGlobal("thunder", 1);
    EnterFrom(rm::rm_stage_castle);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.2);
    for (const char* weather : {"rain", "snow", "thunder"}) EXPECT_DOUBLE_EQ(GlobalValue(weather).real(), 0) << weather;
}

TEST_F(IceWaterRoomCodeTest, TheCodesGiveTheirSettings) {
    // The spy has to exist before the entry, because the chest draws its item while the room
    // starts.
    CallSpy spy({"scr_inv_get_drop_random"});
    EnterFrom(rm::rm_stage_castle);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "lid", 1},       {0, "sBig", 1},      {1, "lid", 2},       {2, "destination", rm::rm_stage_castle},
        {3, "unlockid", 2},  {10, "unlockid", 2}, {4, "lid", 4},       {4, "myid", 52},
        {6, "lid", 6},       {7, "lid", 3},       {7, "sBig", 1},      {7, "iKarma", 5},
        {8, "unlockid", 1},  {9, "unlockid", 1},  {15, "unlockid", 1}, {11, "onOff", 1},
        {12, "onOff", 1},    {13, "onOff", 1},    {14, "lid", 5},      {16, "destroyable", 1},
        {17, "destroyable", 1}, {18, "unlockid", 3}, {22, "unlockid", 3},
        {20, "destination", rm::rm_stage_giant},  {23, "lid", 7},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = IceWaterPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", IceWaterPlaced(1)), 1u);
    // The spy is given no fixed answer, so the test asks only for an id above zero, not a
    // particular one.
    EXPECT_GT(Number(IceWaterPlaced(1), "myid"), 0);
    EXPECT_EQ(std::string(InstanceValue(IceWaterPlaced(19), "noteText").text()),
              std::string(Call(IceWaterPlaced(19), "scr_text", {429}).text()));
}

}  // namespace
