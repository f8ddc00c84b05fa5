// The Cargo Lift room code on the real room: every entry, whatever the room the
// player comes from, the mode or the progress, gives the same instances with
// the same settings; only darkness is set, the weather is inherited; the
// circling enemy's path is measured from its own place.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the room under differing globals and expects the same instances and values each time. One
// table holds the expected settings and is run through again after every entry. The other two
// tests look at what such a table cannot show: globals that must keep their earlier values, and an
// array whose points depend on where the instance was placed. In each test the globals are set
// before Enter, and instances are then found by code number.
ZMObjectBase* CargoPlaced(int32_t n) { return RoomCode_Instance(n); }

// One expected value of one variable on the instance with code n. A code with several settings
// takes several rows.
struct CargoSetting {
    int32_t n;
    const char* variable;
    double value;
};

// Some rows belong together. Codes 12, 13, 40 and 42 share link 3 and have elements 4, and their
// myid values 3, 1, 4 and 2 cover 1 to 4 once each. Codes 36 to 39 share myid 7 but have lids 4 to
// 7, so each stays distinct.
const CargoSetting kCargoSettings[] = {
    {0, "unlockid", 5},     {2, "unlockid", 1},     {2, "tarx", 980},       {2, "tary", 180},
    {3, "destination", rm::rm_stage_ionLab},        {4, "unlockid", 4},     {5, "unlockid", 3},
    {6, "platform", 1},     {7, "platform", 1},     {8, "platform", 1},     {9, "unlockid", 2},
    {10, "tarx", 980},      {10, "tary", 380},      {11, "unlockid", 2},    {11, "reverse", 0},
    {12, "myid", 3},        {12, "unlockid", 3},    {12, "elements", 4},    {13, "myid", 1},
    {13, "unlockid", 3},    {13, "elements", 4},    {14, "platform", 1},    {15, "unlockid", 1},
    {15, "tarx", 1350},     {15, "tary", 750},      {16, "unlockid", 4},    {16, "reverse", 0},
    {17, "iRespawn", 1},    {18, "iRespawn", 1},    {19, "tarx", 1400},     {19, "tary", 300},
    {20, "dir", 1},         {20, "mo_dist_max", 280}, {20, "move_path", 1}, {21, "mo_dist_set", 280},
    {22, "mo_dist_set", 120}, {23, "mo_dist_set", 280}, {24, "mo_dist_set", 120}, {25, "dir", -1},
    {25, "mo_dist_max", 280}, {25, "move_path", 1}, {26, "tarx", 1560},     {26, "tary", 900},
    {27, "lid", 3},         {28, "points", 7},      {29, "lid", 1},         {30, "platform", 1},
    {31, "lid", 2},         {32, "platform", 1},    {33, "iBossAudio", snd::snd_195}, {33, "unlockid", 5},
    {34, "iBossAudio", snd::snd_195},               {35, "iFall", 1},       {36, "lid", 4},
    {36, "myid", 7},        {37, "lid", 5},         {37, "myid", 7},        {38, "lid", 6},
    {38, "myid", 7},        {39, "lid", 7},         {39, "myid", 7},        {40, "myid", 4},
    {40, "unlockid", 3},    {40, "elements", 4},    {41, "tarx", 711},      {41, "tary", 240},
    {42, "myid", 2},        {42, "unlockid", 3},    {42, "elements", 4},
};

class CargoLiftRoomCodeTest : public UtilityTest {};

TEST_F(CargoLiftRoomCodeTest, EveryEntryGivesTheSameInstancesAndSettings) {
    const struct {
        const char* what;
        int32_t from;
        double hardmode, homerun;
        bool visited;
    } entries[] = {
        {"first, from the Ion Station", rm::rm_stage_ionLab, 0, 0, false},
        {"again, in hard mode 2", rm::rm_stage_ionLab, 2, 0, true},
        {"a load in a homerun", rm::rm_saveslot, 1, 1, true},
    };
    // The unvisited entry has to come first, because nothing in the loop clears the visited flag
    // once a later entry has set it.
    for (const auto& e : entries) {
        SCOPED_TRACE(e.what);
        SetGlobal("stage_prev", e.from);
        SetGlobal("hardmode", e.hardmode);
        SetGlobal("homerun", e.homerun);
        if (e.visited) {
            CValue visited = GlobalValue("stage_visited");
            visited[72] = 1;
            SetGlobal("stage_visited", visited);
        }
        Enter(rm::rm_stage_ionBoss);
        // Two steps pass before the checks, so an instance that removes itself just after entry
        // counts as missing too.
        Run(2);
        EXPECT_FALSE(RoomCode_Placed(1)) << "the room has no code 1";
        // Looks for 42 instances, 0 to 42 without 1, including those that have no row in the
        // settings table.
        for (int32_t n = 0; n <= 42; ++n)
            if (n != 1) {
                EXPECT_NE(CargoPlaced(n), nullptr) << "code " << n;
            }
        for (const CargoSetting& s : kCargoSettings) {
            ASSERT_NE(CargoPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(CargoPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
}

// (snow is the controller's: it clears it off the snow planet.)
TEST_F(CargoLiftRoomCodeTest, OnlyTheDarknessIsSetAndTheWeatherIsInherited) {
    // The starting values are chosen to tell the cases apart: 0.1 must turn into 0.8, while 40 and
    // 1 must come through unchanged. Rain and thunder are not 0 here, so a room that cleared them
    // would fail.
    SetGlobal("darkness", 0.1);
    SetGlobal("rain", 40);
    SetGlobal("thunder", 1);
    SetGlobal("stage_prev", rm::rm_stage_ionLab);
    Enter(rm::rm_stage_ionBoss);
    Run(2);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 40);
    EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 1);
}

TEST_F(CargoLiftRoomCodeTest, TheCirclingEnemysPathIsMeasuredFromItsPlace) {
    SetGlobal("stage_prev", rm::rm_stage_ionLab);
    Enter(rm::rm_stage_ionBoss);
    // The record gives the place from the room's data, so the expected points do not depend on
    // where the enemy is by now.
    const RoomPlacedInstance* placed = RoomCode_Record(28);
    ASSERT_NE(placed, nullptr);
    ZMObjectBase* enemy = CargoPlaced(28);
    ASSERT_NE(enemy, nullptr);
    const CValue cpo = InstanceValue(enemy, "cpo");
    ASSERT_TRUE(cpo.isArray());
    // The length is asserted before the loop, which reads indexes 0 to 7.
    ASSERT_EQ(cpo.length(), 8);
    // Distances from the enemy's place, in path order. They outline a box 80 wide and 32 high with
    // its corners cut by 8, and the last point is the place itself. For an enemy placed at 100,
    // 200, point 2 is 172, 224 and point 5 is 92, 224.
    const double offsets[8][2] = {{64, 0}, {72, 8}, {72, 24}, {64, 32}, {0, 32}, {-8, 24}, {-8, 8}, {0, 0}};
    for (int32_t i = 0; i < 8; ++i) {
        const CValue point = cpo[i];
        EXPECT_EQ(CValue(point[0]).real(), placed->x + offsets[i][0]) << "point " << i;
        EXPECT_EQ(CValue(point[1]).real(), placed->y + offsets[i][1]) << "point " << i;
    }
}

}  // namespace
