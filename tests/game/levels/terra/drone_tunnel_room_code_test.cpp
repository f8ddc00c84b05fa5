// The Drone Tunnel room code on the real room: exactly one arrival kept by the
// room the player comes from, the drones and flyers kept from hard mode 1 up
// with the drones' paths 128 px straight down and up, the two hints retired by
// a visit to Neon City (the hidden path's hint also by the wall's flag and the
// reactor), and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Every test sets the globals that the room's codes look at, enters the room and compares the
// surviving instances and their variables with a table. The state comes from several places: the
// previous room, the hard mode, the visited list, and unlock flags of this stage and of stage 69.
// These globals outlive an entry, so each case writes the values it depends on, and the hints test
// clears its own at the end.
constexpr int32_t kDroneTunnelStage = 84;
constexpr int32_t kDroneTunnelNeonCity = 94;
constexpr int32_t kDroneTunnelReactorStage = 69;
constexpr int32_t kDroneTunnelReactorFlag = 5;

ZMObjectBase* DroneTunnelPlaced(int32_t n) { return RoomCode_Instance(n); }

class DroneTunnelRoomCodeTest : public UtilityTest {
protected:
    // The hard mode is written on every call, so a caller that leaves it out gets 0 and not the
    // value of an earlier entry.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionLadders);
    }
    // Takes the stage as a parameter because the hints depend on flags of two stages. For stage 69
    // and flag 5 the array needs more than 69 entries for its row to be read; otherwise the row
    // starts empty and gets just that flag.
    static void SetDroneTunnelFlag(int32_t stage, int32_t flag, double value) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > stage ? CValue(unlock[stage]) : CValue();
        row[flag] = value;
        unlock[stage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    // Unlike stage_unlock, this array is flat: one value for each stage, with no row of flags
    // inside.
    static void SetNeonCityVisited(double visited) {
        CValue a = GlobalValue("stage_visited");
        a[kDroneTunnelNeonCity] = visited;
        SetGlobal("stage_visited", a);
    }
};

TEST_F(DroneTunnelRoomCodeTest, ExactlyOneArrivalIsKeptForEachRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } cases[] = {
        {"from Harvester VI", rm::rm_stage_ionVantrap, 6},
        {"from Neon City", rm::rm_stage_ionCity, 43},
        {"from Ion Station", rm::rm_stage_ionLab, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        // All three arrivals are checked in every case, so a second one left standing fails as
        // surely as a missing one. From Neon City, 43 must live while 0 and 6 are gone.
        for (int32_t n : {0, 6, 43}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(DroneTunnelPlaced(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(DroneTunnelRoomCodeTest, TheDronesComeFromHardModeOneWithTheirStraightPaths) {
    // Mode 2 is tried as well to show that the condition is a threshold and not a match with 1.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionLab, hardmode);
        for (int32_t n : {3, 4, 5, 7}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(DroneTunnelPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
        // In mode 0 the drones have been removed, so there is no path to read.
        if (hardmode < 1) continue;
        const struct {
            int32_t n;
            double rise;
        } drones[] = {{3, 128}, {7, -128}};
        // The y axis points down: 128 leads code 3 downwards and -128 leads code 7 upwards.
        for (const auto& d : drones) {
            const RoomPlacedInstance* placed = RoomCode_Record(d.n);
            ZMObjectBase* drone = DroneTunnelPlaced(d.n);
            ASSERT_NE(drone, nullptr) << d.n;
            EXPECT_EQ(Number(drone, "points"), 1) << "code " << d.n;
            // cpo is an array of points, each an array of x and y. Entry 0 is the placed position
            // and entry 1 lies at the same x, 128 px away in y; a drone of code 3 placed at y 200
            // would turn at 328. The variable points is 1 although two entries are read.
            const CValue cpo = InstanceValue(drone, "cpo");
            EXPECT_EQ(CValue(CValue(cpo[0])[0]).real(), placed->x) << "code " << d.n;
            EXPECT_EQ(CValue(CValue(cpo[0])[1]).real(), placed->y) << "code " << d.n;
            EXPECT_EQ(CValue(CValue(cpo[1])[0]).real(), placed->x) << "code " << d.n;
            EXPECT_EQ(CValue(CValue(cpo[1])[1]).real(), placed->y + d.rise) << "code " << d.n;
        }
    }
}

// The wrong-way hint depends on the visit alone. The hidden path's hint needs three things
// together: no visit, the wall's flag unset and the reactor flag set. The middle cases each change
// one value from the first, so a failure names the condition at fault.
TEST_F(DroneTunnelRoomCodeTest, TheHintsGoOnceNeonCityIsReached) {
    const struct {
        const char* what;
        double visited, wall, reactor;
        bool wrongWay, hiddenPath;
    } cases[] = {
        {"nothing done, reactor on", 0, 0, 1, true, true},
        {"reactor off", 0, 0, 0, true, false},
        {"the wall's flag set", 0, 1, 1, true, false},
        {"Neon City visited", 1, 0, 1, false, false},
        {"everything at once", 1, 1, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetNeonCityVisited(c.visited);
        // Flag 6 is also the unlockid of the breakable wall's foot, code 24, which the settings
        // test checks.
        SetDroneTunnelFlag(kDroneTunnelStage, 6, c.wall);
        SetDroneTunnelFlag(kDroneTunnelReactorStage, kDroneTunnelReactorFlag, c.reactor);
        EnterAs(rm::rm_stage_ionLab);
        ASSERT_TRUE(RoomCode_Placed(46));
        ASSERT_TRUE(RoomCode_Placed(47));
        // The numbers run crosswise: code 47 carries trigger 462 and code 46 carries 463.
        EXPECT_EQ(DroneTunnelPlaced(47) != nullptr, c.wrongWay) << "trigger 462";
        EXPECT_EQ(DroneTunnelPlaced(46) != nullptr, c.hiddenPath) << "trigger 463";
        // The id can be read only where the hint survived, so a removed one is skipped here; its
        // absence is already checked above.
        if (DroneTunnelPlaced(46)) EXPECT_EQ(Number(DroneTunnelPlaced(46), "trigid"), 463);
        if (DroneTunnelPlaced(47)) EXPECT_EQ(Number(DroneTunnelPlaced(47), "trigid"), 462);
    }
    SetNeonCityVisited(0);
    SetDroneTunnelFlag(kDroneTunnelStage, 6, 0);
    SetDroneTunnelFlag(kDroneTunnelReactorStage, kDroneTunnelReactorFlag, 0);
}

TEST_F(DroneTunnelRoomCodeTest, TheCodesGiveTheirSettings) {
    // The three values start above 0 so that the zeros expected below must come from the entry and
    // cannot be leftovers.
    SetGlobal("darkness", 0.5);
    SetGlobal("snow", 8);
    SetGlobal("rain", 8);
    EnterAs(rm::rm_stage_ionLab);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    // Instances with the same unlockid belong to one link, such as 25, 33, 38 and 39 on 6. Code 31
    // is the exception in link 5: it holds the number in lockid, while 26, 27 and 29 use unlockid.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_ionVantrap}, {9, "destination", rm::rm_stage_ionLab},
        {42, "destination", rm::rm_stage_ionCity},
        {2, "unlockid", 2}, {19, "unlockid", 2}, {8, "iFall", 1}, {34, "iFall", 1},
        {10, "unlockid", 3}, {16, "unlockid", 3}, {17, "unlockid", 3}, {11, "spawn", 3}, {11, "unlockid", 1},
        {12, "unlockid", 1}, {13, "iExplode", 1}, {14, "unlockid", 4}, {23, "unlockid", 4},
        {15, "onOff", 1}, {20, "onOff", 1}, {30, "onOff", 1}, {32, "onOff", 1},
        {18, "lid", 2}, {18, "myid", 13}, {21, "ladderkill", 1}, {22, "ladderkill", 1},
        {25, "unlockid", 6}, {33, "unlockid", 6}, {38, "unlockid", 6}, {39, "unlockid", 6},
        {26, "unlockid", 5}, {27, "unlockid", 5}, {29, "unlockid", 5}, {28, "lid", 7}, {31, "lockid", 5},
        {35, "drawTop", 0}, {36, "drawTop", 0}, {37, "drawTop", 0}, {41, "unlockid", 7}, {44, "unlockid", 7},
    };
    for (const auto& s : settings) {
        ASSERT_NE(DroneTunnelPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(DroneTunnelPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // Of each breakable wall only its foot breaks.
    const struct {
        int32_t n;
        double link;
    } walls[] = {{24, 6}, {40, 7}};
    // Each foot shares its link with other codes in the table above: 24 with the group on 6, 40
    // with 41 and 44 on 7.
    for (const auto& w : walls) {
        ZMObjectBase* foot = DroneTunnelPlaced(w.n);
        ASSERT_NE(foot, nullptr) << w.n;
        EXPECT_EQ(Number(foot, "unlockid"), w.link) << w.n;
        for (const char* name : {"destroyableSet", "destroyable", "blinkException"})
            EXPECT_EQ(Number(foot, name), 1) << "code " << w.n << " " << name;
    }
    ASSERT_NE(DroneTunnelPlaced(45), nullptr);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(InstanceValue(DroneTunnelPlaced(45), "noteText").text(),
                 "Warning! The first container in the secured area#is filled with explosives. Shield yourself before you even#get close to it!");
}

}  // namespace
