// The Exo Prison room code on the real room: the Visage put below the room
// once the prison's first link is set and never a boss here, the chest kept in
// normal mode only, the drones' offset waypoints, and the settings the codes
// give (the exit, teleporter targets, plates, lasers, links, the terminal, the
// exchange stand, the still pads, pick-ups, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Drives the real room through the fixture and reads placed instances back by code number. Each
// test first writes the globals it depends on, the flag row in stage_unlock and the mode, and only
// then enters the room, because the checks look at what that entry produced. Instances are looked
// up again after every entry, while the placement record supplies the original position to compare
// with.
constexpr int32_t kExoPrisonStage = 123;

ZMObjectBase* ExoPrisonPlaced(int32_t n) { return RoomCode_Instance(n); }

class ExoPrisonRoomCodeTest : public UtilityTest {
protected:
    // Reads the whole global, changes one entry of row 123 and writes it back, so the row's other
    // flags are kept. A row is taken from the array only when its length is at least 124;
    // otherwise it starts from an empty value.
    static void ExoPrisonFlag(int32_t k, double value) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kExoPrisonStage ? CValue(unlock[kExoPrisonStage]) : CValue();
        row[k] = value;
        unlock[kExoPrisonStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    // The mode is written on every call, so a hard-mode entry does not carry over into a later one
    // that uses the default 0.
    void EnterAs(double hardmode = 0) {
        SetGlobal("stage_prev", rm::rm_stage_ionCity);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionLaser);
    }
};

TEST_F(ExoPrisonRoomCodeTest, TheVisageLeavesTheRoomOnceTheFirstLinkIsSet) {
    // The -1 case stands beside 0 so that a test for any nonzero flag would fail here: only 1
    // moves the instance.
    const struct {
        double flag;
        bool below;
    } cases[] = {{0, false}, {-1, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        ExoPrisonFlag(1, c.flag);
        EnterAs();
        ZMObjectBase* visage = ExoPrisonPlaced(6);
        ASSERT_NE(visage, nullptr);
        const RoomPlacedInstance* placed = RoomCode_Record(6);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(Get(visage, "x"), placed->x);
        // With the room height of 832 checked further down, the moved instance is expected at y
        // 960, past the bottom edge, with x unchanged.
        EXPECT_EQ(Get(visage, "y"), c.below ? Get(visage, "room_height") + 128 : placed->y);
        EXPECT_EQ(Number(visage, "iamboss"), 0);
    }
    ExoPrisonFlag(1, 0);
}

TEST_F(ExoPrisonRoomCodeTest, TheExtraChestIsKeptInNormalModeOnly) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(hardmode);
        // Without this check a wrong code number would give null in modes 1 and 2 and pass as a
        // removed chest.
        ASSERT_TRUE(RoomCode_Placed(20));
        EXPECT_EQ(ExoPrisonPlaced(20) != nullptr, hardmode == 0);
    }
}

TEST_F(ExoPrisonRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs();
    EXPECT_EQ(Get(ExoPrisonPlaced(6), "room_height"), 832);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "platform", 1},  {1, "platform", 1},  {2, "platform", 1},  {3, "unlockid", 3},
        {7, "destination", rm::rm_stage_ionCity}, {8, "unlockid", 2},  {22, "unlockid", 2},
        {9, "tarx", 1500},   {9, "tary", 133},    {10, "tarx", 1680},  {10, "tary", 460},
        {19, "tarx", 192},   {19, "tary", 760},   {11, "unlockid", 1}, {11, "myid", 3},
        {12, "unlockid", 1}, {12, "myid", 1},     {15, "unlockid", 1}, {15, "myid", 2},
        {16, "unlockid", 1}, {16, "myid", 4},     {13, "sBig", 1},     {13, "lid", 1},
        {14, "lid", 2},      {17, "lid", 3},      {18, "lid", 4},      {21, "tid", 1},
        {23, "noCam", 1},    {23, "playerpass", 1}, {23, "unlockid", 3}, {24, "noCam", 1},
        {24, "playerpass", 1}, {24, "unlockid", 3}, {29, "iExchange", 1}, {29, "object", 39},
        {29, "iRarity", 4},  {30, "moveIt", 0},   {31, "moveIt", 0},   {32, "moveIt", 0},
    };
    for (const auto& s : settings) {
        ASSERT_NE(ExoPrisonPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(ExoPrisonPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {25, 26, 27, 28}) {
        ASSERT_NE(ExoPrisonPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(ExoPrisonPlaced(n), "unlockid"), 1) << n;
        EXPECT_EQ(Number(ExoPrisonPlaced(n), "onOff"), 1) << n;
    }
    // Offsets count from the drone's starting point, not its current x and y, so movement since
    // creation does not matter: a drone 4 starting at (500, 400) must aim for (660, 240).
    const struct {
        int32_t n;
        double dx, dy;
    } drones[] = {{4, 160, -160}, {5, -96, 96}};
    for (const auto& d : drones) {
        ZMObjectBase* drone = ExoPrisonPlaced(d.n);
        ASSERT_NE(drone, nullptr) << d.n;
        EXPECT_EQ(Number(drone, "waypoint_tx"), Get(drone, "xstart") + d.dx) << d.n;
        EXPECT_EQ(Number(drone, "waypoint_ty"), Get(drone, "ystart") + d.dy) << d.n;
    }
}

}  // namespace
