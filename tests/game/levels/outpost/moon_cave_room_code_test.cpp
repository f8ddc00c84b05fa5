// The Moon Cave room code on the real room: the same settings from every
// arrival (way back, link groups, timed switches, pads, teleporter targets,
// chests and pick-ups, ladder-breaking blocks), the plate timer that only one
// switch sets, the two teleporters standing at each other's targets, and the
// shortcut hatch whose ladder breaks through its two blocks down to the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks the room both as built and in motion: the first tests read the variables the codes set on
// entry, and the last one runs frames until the hatch's ladder is down. Instances are found by
// code number after EnterMoonCave has built the room, and RoomCode_Record gives the spot where a
// code was placed. kMoonCaveStage is the row of stage_unlock in which the room's opened links are
// recorded.
constexpr int32_t kMoonCaveStage = 104;

class MoonCaveRoomCodeTest : public UtilityTest {
protected:
    // The previous room must be known before the room is built, so that each arrival is tested as
    // a real way in.
    void EnterMoonCave(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionCave);
    }
};

TEST_F(MoonCaveRoomCodeTest, EveryArrivalGetsTheSameSettings) {
    // An unlockid shared by several codes makes a link: 8, 9, 10, 11 and 24 all carry 3. Variables
    // of one code are separate rows, so a link is changed by editing the unlockid row of each
    // member.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "lid", 1}, {15, "lid", 1}, {1, "destination", rm::rm_stage_ionToggle},
        {2, "unlockid", 1}, {2, "iMode", 1},
        {3, "unlockid", 1}, {4, "unlockid", 1}, {5, "unlockid", 1}, {23, "unlockid", 1},
        {3, "moveDist", 0}, {4, "moveDist", 0}, {5, "moveDist", 0}, {23, "moveDist", 0},
        {25, "unlockid", 1}, {25, "onOff", 1},
        {6, "unlockid", 2}, {7, "unlockid", 2}, {13, "unlockid", 2},
        {8, "unlockid", 3}, {8, "iMode", 1}, {8, "iTimerInit", 32000},
        {9, "unlockid", 3}, {10, "unlockid", 3}, {11, "unlockid", 3},
        {9, "moveDist", 0}, {10, "moveDist", 0}, {11, "moveDist", 0},
        {24, "unlockid", 3}, {24, "onOff", 1},
        {19, "unlockid", 4}, {19, "spawn", 4}, {16, "unlockid", 5}, {16, "artifactId", 10},
        {12, "unlockid", 6}, {17, "unlockid", 6},
        {14, "tarx", 560}, {14, "tary", 1700}, {27, "tarx", 1500}, {27, "tary", 2000},
        {18, "lid", 2}, {22, "lid", 3}, {22, "myid", 46}, {26, "lid", 4}, {26, "myid", 52},
        {28, "lid", 5}, {28, "myid", 46}, {20, "ladderkill", 1}, {21, "ladderkill", 1},
    };
    for (int32_t from : {rm::rm_stage_ionToggle, rm::rm_stage_ionTower, rm::rm_saveslot}) {
        SCOPED_TRACE(from);
        // Opposite to what is expected and renewed for each arrival, as the entry before has
        // already left both at 0.
        SetGlobal("darkness", 0.8);
        SetGlobal("rain", 1);
        EnterMoonCave(from);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (const auto& s : settings) {
            ASSERT_NE(RoomCode_Instance(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(RoomCode_Instance(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
}

TEST_F(MoonCaveRoomCodeTest, OnlyTheSecondSwitchSetsItsTimer) {
    EnterMoonCave(rm::rm_stage_ionToggle);
    ASSERT_NE(RoomCode_Instance(2), nullptr);
    ASSERT_NE(RoomCode_Instance(8), nullptr);
    // Code 2 shares iMode 1 with code 8 but must keep 600, which shows that the 32000 is given to
    // one switch and not to both.
    EXPECT_EQ(Number(RoomCode_Instance(2), "iTimerInit"), 600) << "the plate's own timer";
    EXPECT_EQ(Number(RoomCode_Instance(8), "iTimerInit"), 32000);
}

TEST_F(MoonCaveRoomCodeTest, EachTeleporterSendsThePlayerToTheOther) {
    EnterMoonCave(rm::rm_stage_ionToggle);
    const struct {
        int32_t from, to;
    } pairs[] = {{14, 27}, {27, 14}};
    for (const auto& p : pairs) {
        ZMObjectBase* from = RoomCode_Instance(p.from);
        ZMObjectBase* to = RoomCode_Instance(p.to);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        // Looks for the teleporter nearest to the target and compares the instance itself, so a
        // third one standing closer would fail the test.
        const CValue nearest = CallBuiltin(
            "instance_nearest", {Number(from, "tarx"), Number(from, "tary"), obj::o_stage_telemin});
        EXPECT_EQ(Instance_Find(nearest.toInt()), to) << "teleporter " << p.from << " lands at " << p.to;
        // Being nearest says nothing about how near, so each axis is held to 16. Code 14 aims at
        // 560, 1700, so code 27 must stand within x 544 to 576 and y 1684 to 1716.
        EXPECT_LE(std::fabs(Get(to, "x") - Number(from, "tarx")), 16) << p.to << " stands at its target";
        EXPECT_LE(std::fabs(Get(to, "y") - Number(from, "tary")), 16) << p.to << " stands at its target";
    }
}

TEST_F(MoonCaveRoomCodeTest, StandingOnTheHatchLetsTheShortcutLadderDownThroughTheGallery) {
    EnterMoonCave(rm::rm_stage_ionToggle);
    Run(5);
    const RoomPlacedInstance* hatch = RoomCode_Record(19);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(hatch, nullptr);
    ASSERT_NE(player, nullptr);
    // On the gallery's floor beside the hatch, touching it.
    const double x = hatch->x + 20, y = hatch->y - 1;
    Set(player, "x", x);
    Set(player, "y", y);
    // The position is kept in these globals as well as in the instance; both are set so that they
    // agree from the first frame run.
    SetGlobal("playerx", x);
    SetGlobal("playery", y);
    // collision_point gives an instance id, or a negative value when nothing is hit, so 0 or more
    // means that a ladder covers the point. The point lies 8 right of the hatch's placed x, at
    // height 1466.
    const auto reachesFloor = [hatch] {
        return CallBuiltin("collision_point", {hatch->x + 8, 1466, obj::o_stage_ladder, false, true}).real() >= 0;
    };
    // Looks before each step of 10 frames and stops once the ladder is down, or after 300 frames.
    // Running out of time isn't an error here; the check below reports it.
    for (int frames = 0; !reachesFloor() && frames < 300; frames += 10) Run(10);
    EXPECT_TRUE(reachesFloor()) << "the ladder reaches hall C's floor";
    EXPECT_EQ(RoomCode_Instance(20), nullptr) << "the upper block is still in the ladder's way";
    EXPECT_EQ(RoomCode_Instance(21), nullptr) << "the lower block is still in the ladder's way";
    // The entry within the row is the hatch's own link: code 19 has unlockid 4, so row 104 must
    // hold 1 at index 4.
    const CValue flags = GlobalValue("stage_unlock")[kMoonCaveStage];
    EXPECT_EQ(CValue(flags[4]).real(), 1) << "the open hatch records link 4";
}

}  // namespace
