// The Sub Zero room code on the real room: exactly one arrival kept by the room
// the player comes from, the room's light and weather on every start, the exits'
// rooms, the chests (two drawn on each entry, one at the difficulty's strength),
// the teleporters' targets, the ended wind stream and the hard-mode extra.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Builds the real room through EnterAs and then looks at what the room code left in it, finding
// instances by their code number. EnterAs writes the globals for the way in and the difficulty,
// Enter builds the room, and SubZeroPlaced gives the live instance of a code or null when the room
// code has taken it away. Where an instance may be gone, RoomCode_Placed is asked first, so that a
// number the room doesn't hold can't pass for a removal.
ZMObjectBase* SubZeroPlaced(int32_t n) { return RoomCode_Instance(n); }

class SubZeroRoomCodeTest : public UtilityTest {
protected:
    // The globals go in before Enter, since the arrival and the difficulty are judged while the
    // room is built. All three are written on every call: in a loop, a hardmode left from the last
    // case would otherwise decide the next one.
    void EnterAs(int32_t from, double hardmode = 0, double hardcore = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("hardcore", hardcore);
        Enter(rm::rm_stage_ionSonic);
    }
};

TEST_F(SubZeroRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from Rupture Zone", rm::rm_stage_jump, 5},
        {"from Wildlands", rm::rm_stage_wildlands, 9},
        {"from Frozen Cape", rm::rm_stage_ice, 6},
        {"a load", rm::rm_saveslot, 6},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        for (int32_t n : {5, 6, 9}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(SubZeroPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        // Codes 5, 6 and 9 are checked one by one above; this count also catches an arrival that
        // has none of these codes.
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(SubZeroRoomCodeTest, EveryStartSetsTheLightAndTheSnow) {
    for (int32_t from : {rm::rm_stage_ice, rm::rm_stage_jump}) {
        // Each start value differs from the one expected, so a pass needs the room code to write
        // all four: 0.9 becomes 0.2, 128 becomes 0, 0 becomes 64 and 1 becomes 0.
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 128);
        SetGlobal("snow", 0);
        SetGlobal("thunder", 1);
        EnterAs(from);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.2);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 64);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
    }
}

TEST_F(SubZeroRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ice);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "lid", 1},       {1, "lid", 2},       {2, "iEnd", 1},
        {3, "destination", rm::rm_stage_jump},    {4, "lid", 4},
        {7, "destination", rm::rm_stage_wildlands},
        {8, "destination", rm::rm_stage_ice},     {10, "lid", 6},
        {11, "tarx", 2160},  {11, "tary", 250},   {13, "lid", 3},
        {14, "tarx", 800},   {14, "tary", 27},    {15, "lid", 5},
        {15, "myid", 62},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = SubZeroPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(SubZeroRoomCodeTest, TwoChestsDrawTheirItemOnEachEntry) {
    for (int entry = 0; entry < 2; ++entry) {
        // A new spy for each entry starts its counts anew, so one draw per chest is expected both
        // times instead of a running total.
        CallSpy spy({"scr_inv_get_drop_random"});
        EnterAs(rm::rm_stage_ice);
        for (int32_t n : {1, 4}) {
            ZMObjectBase* chest = SubZeroPlaced(n);
            ASSERT_NE(chest, nullptr) << n;
            EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", chest), 1u) << "code " << n << " entry " << entry;
            EXPECT_GT(Number(chest, "myid"), 0) << n;
        }
        EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", SubZeroPlaced(0)), 0u) << "chest 0 keeps its own item";
    }
}

TEST_F(SubZeroRoomCodeTest, TheDifficultySetsTheStrengthAndTheExtra) {
    // The strengths fit 1 + hardmode + hardcore held at 4: 2 and 1 give 4, while 3 and 3 would
    // give 7 and still expect 4. The extra follows hardmode alone, as the case of hardcore 1 with
    // hardmode 0 shows.
    const struct {
        double hardmode, hardcore;
        double strength;
        bool extra;
    } cases[] = {
        {0, 0, 1, false}, {0, 1, 2, false}, {1, 0, 2, true}, {2, 1, 4, true}, {3, 3, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardmode " << c.hardmode << " hardcore " << c.hardcore);
        EnterAs(rm::rm_stage_ice, c.hardmode, c.hardcore);
        ASSERT_NE(SubZeroPlaced(15), nullptr);
        EXPECT_EQ(Number(SubZeroPlaced(15), "myStrength"), c.strength);
        ASSERT_TRUE(RoomCode_Placed(12));
        EXPECT_EQ(SubZeroPlaced(12) != nullptr, c.extra);
    }
}

}  // namespace
