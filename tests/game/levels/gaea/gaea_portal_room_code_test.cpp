// The Gaea Portal room code on the real room: the one arrival kept by the room
// the player comes from, the key hints and key door gone by the cores held, the
// boss door gone once its boss is beaten, the mode filters, and the settings the
// codes give (exits, the portal, links, pick-ups, flooded blocks, the paths and
// the places taken from the instances themselves, the lamps' radius).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the portal room under chosen progress and checks which placed instances survive and what
// their codes wrote into them. EnterAs puts the previous room, the keys, the mode and one boss
// entry into the globals before the room starts, since the codes decide from these during the
// entry. The tests then look instances up by code number, where null means the instance is gone.
// Values that depend on an instance's own place are compared with its placed record, so moving it
// in the room does not break the test, while fixed values stand in a table.
ZMObjectBase* GaeaPortalPlaced(int32_t n) { return RoomCode_Instance(n); }

class GaeaPortalRoomCodeTest : public UtilityTest {
protected:
    // All four inputs are written on each call, so one left at its default is reset to 0 and does
    // not carry over from the case before.
    void EnterAs(int32_t from, double keys = 0, double hardmode = 0, double bossBeaten = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("player_key", keys);
        SetGlobal("hardmode", hardmode);
        CValue bosses = GlobalValue("stage_boss");
        // Only entry 15 of the boss table is changed before it is written back; the other bosses
        // keep whatever state they had. The table must already be an array long enough for that
        // index.
        bosses[15] = bossBeaten;
        SetGlobal("stage_boss", bosses);
        Enter(rm::rm_stage_ionDark);
    }
};

TEST_F(GaeaPortalRoomCodeTest, ExactlyOneArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        // Holds the code number of the single arrival that should remain. The Terraformer and a
        // load share 78, so that arrival also serves when the player comes from no neighbouring
        // room.
        int32_t kept;
    } cases[] = {
        {"from the World Gates", rm::rm_stage_ionBiomes, 71},
        {"from the Acid Den", rm::rm_stage_ionToxic, 79},
        {"from the Terraformer", rm::rm_stage_ionBot, 78},
        {"a load", rm::rm_saveslot, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        for (int32_t n : {71, 78, 79}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // One comparison covers both directions: the arrival named by the row must exist and
            // the other two must be gone.
            EXPECT_EQ(GaeaPortalPlaced(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(GaeaPortalRoomCodeTest, CoresHeldAndTheBeatenBossRemoveTheirInstances) {
    // The rows step over each threshold: one core removes the hints, two remove the key door as
    // well, and cores alone leave the boss door standing. The last row has no cores and boss value
    // 2, which shows that the boss door follows the boss entry only and that values above 1 count
    // as beaten.
    const struct {
        double keys;
        double boss;
        bool hints;    // codes 55 and 63
        bool keyDoor;  // code 86
        bool bossDoor; // code 88
    } cases[] = {
        {0, 0, true, true, true},
        {1, 0, false, true, true},
        {2, 0, false, false, true},
        {3, 1, false, false, false},
        {0, 2, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " cores, boss " << c.boss);
        // The 0 in the middle is the hardmode, passed only to reach the boss argument behind it.
        EnterAs(rm::rm_stage_ionBiomes, c.keys, 0, c.boss);
        EXPECT_EQ(GaeaPortalPlaced(55) != nullptr, c.hints);
        EXPECT_EQ(GaeaPortalPlaced(63) != nullptr, c.hints);
        EXPECT_EQ(GaeaPortalPlaced(86) != nullptr, c.keyDoor);
        EXPECT_EQ(GaeaPortalPlaced(88) != nullptr, c.bossDoor);
    }
}

TEST_F(GaeaPortalRoomCodeTest, TheModeFiltersKeepTheirInstances) {
    // The three modes cover both limits: at 1, codes 4 and 90 are there while 91 and 92 are not;
    // at 2, code 91 joins them. Code 92 belongs to mode 0 alone.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionBiomes, 0, hardmode);
        EXPECT_EQ(GaeaPortalPlaced(4) != nullptr, hardmode >= 1);
        EXPECT_EQ(GaeaPortalPlaced(90) != nullptr, hardmode >= 1);
        EXPECT_EQ(GaeaPortalPlaced(91) != nullptr, hardmode >= 2);
        EXPECT_EQ(GaeaPortalPlaced(92) != nullptr, hardmode == 0);
    }
}

TEST_F(GaeaPortalRoomCodeTest, TheCodesGiveTheirSettings) {
    // Has to be listening before the entry, because the lights checked at the end of the test are
    // created during it.
    CallSpy spy({"scr_light_create_ext"});
    EnterAs(rm::rm_stage_ionBiomes);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    // These values are fixed numbers or ids, independent of where the instance stands; the ones
    // taken from a position have their own test below.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_ionBot}, {20, "destination", rm::rm_stage_ionToxic},
        {15, "destination", rm::rm_stage_ionBiomes}, {15, "iUnlock", 1}, {15, "myid", 1},
        {0, "platform", 1},  {16, "platform", 1}, {67, "platform", 1}, {87, "platform", 1},
        {5, "unlockid", 1},  {53, "unlockid", 1}, {6, "unlockid", 7},  {77, "unlockid", 7},
        {77, "keyReq", 2},   {48, "unlockid", 2}, {59, "unlockid", 2}, {80, "unlockid", 2},
        {80, "noCam", 1},    {60, "unlockid", 3}, {60, "spawn", 3},    {41, "unlockid", 5},
        {54, "unlockid", 6}, {89, "unlockid", 6}, {70, "unlockid", 4}, {70, "tarx", 130},
        {70, "tary", 130},   {75, "keytype", 5},  {75, "kbtype", 9},   {75, "showHold", 1},
        {55, "scanOb", obj::o_stage_edoor_item}, {55, "scanAngle", 90}, {55, "trigid", 298},
        {63, "trigid", 296}, {8, "iRespawn", 1},  {14, "iRespawn", 1}, {9, "lid", 1},
        {10, "lid", 2},      {64, "lid", 3},      {68, "lid", 4},      {19, "drawfx", 1},
        {19, "move", 1},     {42, "tid", 1},      {61, "ladderkill", 1}, {84, "ladderkill", 1},
        {76, "xCutR", 2118}, {21, "water", 1},    {40, "water", 1},    {47, "water", 1},
    };
    for (const auto& s : settings) {
        // Guards the read on the next line and ends the test, since a missing instance would make
        // the remaining rows of that code meaningless.
        ASSERT_NE(GaeaPortalPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(GaeaPortalPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The radius is there before each lamp's create event, which sizes its light by it (radius / 80).
    for (int32_t n : {49, 50, 51, 85}) {
        const RoomPlacedInstance* lamp = RoomCode_Record(n);
        ASSERT_NE(lamp, nullptr) << n;
        // Requires the record to carry a pre-create code, the one that can set the radius in time
        // for the create event.
        EXPECT_GE(lamp->preCreateCode, 0) << n;
        int made = 0;
        for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
            // The spy sees the light calls of all lamps, so each is sorted out by its exact x and
            // y before its size is compared.
            if (a.at(1).real() != lamp->x || a.at(2).real() != lamp->y) continue;
            EXPECT_DOUBLE_EQ(a.at(3).real(), 1.6) << "lamp " << n;
            ++made;
        }
        // Zero would mean that no light stands at the lamp's place and that the size was therefore
        // not compared; two would mean that it was lit twice.
        EXPECT_EQ(made, 1) << "lamp " << n;
    }
}

TEST_F(GaeaPortalRoomCodeTest, PlacesComeFromTheInstancesThemselves) {
    EnterAs(rm::rm_stage_ionBiomes);
    const RoomPlacedInstance* west = RoomCode_Record(56);
    const RoomPlacedInstance* east = RoomCode_Record(57);
    const RoomPlacedInstance* teleporter = RoomCode_Record(69);
    const RoomPlacedInstance* mirror = RoomCode_Record(76);
    const RoomPlacedInstance* drone = RoomCode_Record(72);
    // All five records are dereferenced below, so a single missing one has to end the test here.
    ASSERT_TRUE(west && east && teleporter && mirror && drone);
    // The two waypoints lie 128 px to opposite sides, west to the left and east to the right,
    // which would expose a swapped sign.
    EXPECT_EQ(Number(GaeaPortalPlaced(56), "waypoint_tx"), west->x - 128);
    EXPECT_EQ(Number(GaeaPortalPlaced(57), "waypoint_tx"), east->x + 128);
    // This teleporter's target is its own place, unlike teleporter 70, whose target is the fixed
    // point 130, 130.
    EXPECT_EQ(Number(GaeaPortalPlaced(69), "tarx"), teleporter->x);
    EXPECT_EQ(Number(GaeaPortalPlaced(69), "tary"), teleporter->y);
    // Only the left edge follows the instance; the right edge, xCutR, is a fixed 2118 in the
    // settings table.
    EXPECT_EQ(Number(GaeaPortalPlaced(76), "xCutL"), mirror->x);

    // The octagon around a 32 x 32 box, the last point the instance's own place; points is the last index.
    const double x = drone->x, y = drone->y;
    // The box starts 8 px below the drone's place and each side is pushed out by 8 px, which gives
    // the cut corners. For a drone at 100, 200 the path starts at 132, 200, goes clockwise on the
    // screen through 140, 208 and 92, 240, and closes at 100, 200. The order counts, since points
    // are compared by index.
    const double corners[8][2] = {{x + 32, y},      {x + 40, y + 8},  {x + 40, y + 40}, {x + 32, y + 48},
                                  {x, y + 48},      {x - 8, y + 40},  {x - 8, y + 8},   {x, y}};
    ASSERT_NE(GaeaPortalPlaced(72), nullptr);
    EXPECT_EQ(Number(GaeaPortalPlaced(72), "points"), 7);
    // An array of points, each itself an array with x at index 0 and y at index 1.
    const CValue cpo = InstanceValue(GaeaPortalPlaced(72), "cpo");
    for (int i = 0; i < 8; ++i) {
        const CValue point = cpo[i];
        EXPECT_EQ(CValue(point[0]).real(), corners[i][0]) << "point " << i;
        EXPECT_EQ(CValue(point[1]).real(), corners[i][1]) << "point " << i;
    }
}

}  // namespace
