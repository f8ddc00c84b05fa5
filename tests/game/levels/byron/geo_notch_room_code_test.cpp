// The Geo Notch room code on the real room: exactly one arrival kept by the
// room the player comes from, full light on every start with the weather left
// alone, seven enemies kept by hard mode level, the lying item's strength by
// the sign of the difficulty, and the settings every other code gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Sets the globals that the room code reads, enters the real room, and then checks which placed
// instances are still there and what their variables hold. GeoNotchPlaced looks up the live
// instance for a room code number and gives null once it has been removed, so presence is tested
// by comparing with null. EnterAs has to follow the setup of the globals, because entering the
// room is what runs the code under test.
ZMObjectBase* GeoNotchPlaced(int32_t n) { return RoomCode_Instance(n); }

class GeoNotchRoomCodeTest : public UtilityTest {
protected:
    // Writes the difficulty on every call, so a value from an earlier pass of a loop cannot carry
    // over into the next entry.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_transfer);
    }
};

TEST_F(GeoNotchRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartIsFullyLit) {
    // Codes 8 and 3 answer to one room each, while code 0 is the fallback, tried here with two
    // other rooms and a load.
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Carbon Dunes", rm::rm_stage_darkfire, 8},
        {"from the Hyper Rail", rm::rm_stage_ionRoad, 3},
        {"from Vulcan Heat", rm::rm_stage_inside, 0},
        {"from the Metal Abyss", rm::rm_stage_pool, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 64);
        EnterAs(a.from);
        for (int32_t n : {0, 3, 8}) {
            // A code number that was never placed would also look removed, so its record is
            // required before null counts as a removal.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(GeoNotchPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_EQ(GlobalValue("rain").real(), 64) << "the rain is left as it was";
    }
}

TEST_F(GeoNotchRoomCodeTest, TheHarderModesKeepTheirEnemiesAndTheItemsStrength) {
    const struct {
        double hardmode;
        bool levelOne, levelTwo;
        double strength;
    } modes[] = {{0, false, false, 2}, {1, true, false, 3}, {2, true, true, 3}, {-1, false, false, 1}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.hardmode);
        EnterAs(rm::rm_stage_inside, m.hardmode);
        // Six codes need level 1 and code 15 needs level 2: with hardmode 1 the six are present
        // and 15 is gone.
        for (int32_t n : {10, 11, 12, 13, 14, 16}) EXPECT_EQ(GeoNotchPlaced(n) != nullptr, m.levelOne) << "code " << n;
        EXPECT_EQ(GeoNotchPlaced(15) != nullptr, m.levelTwo);
        ASSERT_NE(GeoNotchPlaced(6), nullptr);
        EXPECT_EQ(Number(GeoNotchPlaced(6), "myStrength"), m.strength);
    }
}

TEST_F(GeoNotchRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_inside);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_inside}, {2, "destination", rm::rm_stage_ionRoad},
        {5, "destination", rm::rm_stage_darkfire},
        {4, "wait", 1}, {4, "dir", 1}, {4, "mo_dist_max", 96}, {4, "move", 2},
        {6, "lid", 1}, {6, "myid", 36}, {7, "lid", 3}, {7, "myid", 9}, {9, "lid", 4}, {9, "myid", 35},
        {17, "lid", 5}, {18, "lid", 6}, {19, "xCutL", 144},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = GeoNotchPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
