// The Bay Garage room code on the real room: which arrival each way in keeps, the
// instances removed on every start, the settings by code number, the hidden exit, and
// the rain cleared while the thunder of the room before goes on.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests write the globals that steer the room's start, enter the Bay Garage and then look
// instances up by code number. stage_prev has to be written before Enter, because the choice of
// arrival is already made when the checks run. A code that is placed but has no instance counts as
// removed by the start.
class BayGarageRoomCodeTest : public UtilityTest {
protected:
    static double Of(int32_t n, const char* name) {
        ZMObjectBase* instance = RoomCode_Instance(n);
        EXPECT_NE(instance, nullptr) << "code " << n;
        return instance ? Number(instance, name) : -1;
    }
};

TEST_F(BayGarageRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    const struct {
        const char* what;
        // Held as a CValue so that one table can carry both forms of the previous room; the last
        // row passes the City Road as a double and must keep the same arrival, 19, as the first.
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the City Road", CValue(rm::rm_stage_road), 19},
        {"from the Storage Hub", CValue(rm::rm_stage_cave), 0},
        {"from another room", CValue(rm::rm_stage_start), 0},
        {"after a load (a room index as a number)", CValue(static_cast<double>(rm::rm_stage_road)), 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlobal("stage_prev", c.from);
        Enter(rm::rm_stage_garage);
        // Comparing each code with kept proves that exactly one stays: for kept 19, code 19 must
        // be live and code 0 must be gone.
        for (int32_t n : {0, 19}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
        // Placed is checked as well, since a number the room does not hold would also have no
        // instance and would pass as removed.
        for (int32_t n : {4, 17, 18}) {
            EXPECT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n), nullptr) << "code " << n << " is removed on every start";
        }
    }
}

TEST_F(BayGarageRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("stage_prev", rm::rm_stage_cave);
    Enter(rm::rm_stage_garage);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } rows[] = {
        {1, "lid", 2},          {2, "lid", 3},          {3, "lid", 1},         {5, "destination", rm::rm_stage_cave},
        {6, "unlockid", 1},     {7, "unlockid", 1},     {8, "lid", 6},         {8, "myid", 16},
        {9, "lid", 5},          {9, "myid", 16},        {10, "lid", 4},        {10, "myid", 16},
        {11, "lid", 8},         {11, "myid", 13},       {12, "lid", 7},        {12, "myid", 13},
        {13, "lid", 9},         {13, "myid", 1},        {14, "unlockid", 1},   {15, "unlockid", 1},
        {16, "destination", rm::rm_stage_road},
    };
    for (const auto& r : rows) EXPECT_EQ(Of(r.n, r.variable), r.value) << "code " << r.n << " " << r.variable;
    EXPECT_LT(Get(RoomCode_Instance(16), "image_alpha"), 0.05) << "the City Road exit starts hidden";
}

TEST_F(BayGarageRoomCodeTest, TheRainStopsAndTheThunderGoesOn) {
    // Both values are tried because a room that forced thunder to a fixed 0 or 1 would still pass
    // one of the two passes.
    for (double thunder : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "thunder " << thunder);
        // Starts above zero so that the 0 read after entry shows the room cleared it.
        SetGlobal("rain", 144);
        SetGlobal("thunder", thunder);
        SetGlobal("stage_prev", rm::rm_stage_road);
        Enter(rm::rm_stage_garage);
        Run(2);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        EXPECT_EQ(GlobalValue("thunder").real(), thunder);
        EXPECT_EQ(GlobalValue("snow").real(), 0);
    }
}

}  // namespace
