// The Core Factory room code on the real room: exactly one arrival kept by
// whether the player came from Ring of Fire or Kernel EX, the dark, dry room on
// every start, the hard-mode instances (the walker among them keeps its patrol
// point), the walkers' patrol points from their own places, the cabins' pictures,
// the hatches' message, and the settings every code gives: exits, the fifteen
// locks, one-way blocks, the lift, the pads, hammers, loot, the sale stand,
// terminals and counter, teleporters, the reflection and the laser.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Loads the factory room through the fixture and checks what the codes of its placed instances
// leave behind. A test sets the globals that steer entry, enters the room, looks instances up by
// code number and compares their variables with fixed numbers, with an offset from the placement
// record or with a script's result. A null lookup means that the instance is not in the room, so
// tests assert presence before they read a variable.
ZMObjectBase* CoreFactoryPlaced(int32_t n) { return RoomCode_Instance(n); }

class CoreFactoryRoomCodeTest : public UtilityTest {
protected:
    // Both globals are written before Enter because the codes run on entry and choose by them; set
    // afterwards they could no longer decide which instances stay. The default difficulty of 0
    // leaves the hard-mode instances out.
    void EnterFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_factory);
    }
};

TEST_F(CoreFactoryRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartIsDarkAndDry) {
    // Codes 0 and 8 are the two arrivals and swap roles between rows. A load counts like
    // Excavation: only the two rooms on the far side keep code 8.
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from Ring of Fire", rm::rm_stage_ionByBoss, 8, 0},
        {"from Kernel EX", rm::rm_stage_vrxb, 8, 0},
        {"from Excavation", rm::rm_stage_underground, 0, 8},
        {"a load", rm::rm_saveslot, 0, 8},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        // Each global starts at a value other than the expected 0.6, 0 and 0, so the checks pass
        // only if entry writes it. This is repeated on every pass because the pass before left the
        // expected values behind.
        SetGlobal("darkness", 0);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        EnterFrom(a.from);
        // Confirms that both numbers belong to placed instances, so that a null below means
        // removed and not a mistyped code.
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(CoreFactoryPlaced(a.kept), nullptr);
        EXPECT_EQ(CoreFactoryPlaced(a.removed), nullptr);
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.6);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    }
}

TEST_F(CoreFactoryRoomCodeTest, TheHardModeInstancesStayFromDifficultyOneAndTheWalkerKeepsItsPoint) {
    // The order matters: the check after the loop reads the room left by the last pass, which has
    // to be the one with hardmode 1.
    for (double hardmode : {0.0, 1.0}) {
        SCOPED_TRACE(hardmode);
        EnterFrom(rm::rm_stage_underground, hardmode);
        for (int32_t n : {86, 90}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(CoreFactoryPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
    // Code 90 exists only at difficulty 1, so its patrol point is checked here and not with the
    // other walkers. Placed at x 500, it would have to give 460.
    EXPECT_EQ(Number(CoreFactoryPlaced(90), "waypoint_tx"), RoomCode_Record(90)->x - 40);
}

TEST_F(CoreFactoryRoomCodeTest, TheWalkersPatrolPointsComeFromTheirOwnPlaces) {
    EnterFrom(rm::rm_stage_underground);
    // Offsets are added to the placed x, so a negative one lies to the left: a walker placed at
    // 400 in the first group gets 360, one in the second 432.
    const struct {
        std::vector<int32_t> codes;
        double offset;
    } groups[] = {{{87, 88, 89, 91, 92, 93, 94, 95, 99, 100, 101}, -40},
                  {{96, 97, 98, 102, 103, 104, 105, 106, 107}, 32},
                  {{118}, 80}};
    for (const auto& g : groups) {
        for (int32_t n : g.codes) {
            // The expectation starts from the placement record and not from the live instance, so
            // it does not depend on where the walker stands by now.
            const RoomPlacedInstance* placed = RoomCode_Record(n);
            ZMObjectBase* walker = CoreFactoryPlaced(n);
            ASSERT_TRUE(placed != nullptr && walker != nullptr) << n;
            EXPECT_EQ(Number(walker, "waypoint_tx"), placed->x + g.offset) << "code " << n;
        }
    }
}

TEST_F(CoreFactoryRoomCodeTest, TheCabinsShowTheirPicturesAndTheHatchesTheirMessage) {
    EnterFrom(rm::rm_stage_underground);
    ASSERT_NE(CoreFactoryPlaced(9), nullptr);
    ASSERT_NE(CoreFactoryPlaced(10), nullptr);
    EXPECT_EQ(Get(CoreFactoryPlaced(9), "image_index"), 0);
    EXPECT_EQ(Get(CoreFactoryPlaced(10), "image_index"), 4);
    for (int32_t n : {128, 134}) {
        ASSERT_NE(CoreFactoryPlaced(n), nullptr) << n;
        // The expected text comes from running scr_text with 367, so the test ties the code to
        // that entry without repeating its wording.
        EXPECT_EQ(InstanceValue(CoreFactoryPlaced(n), "showMsg"), CallScript("scr_text", {367})) << "code " << n;
    }
}

TEST_F(CoreFactoryRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_underground);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    // A vector, because the lock, tier and platform rows are appended before one loop checks them
    // all. A code has one row for each variable, so code 13 has five.
    std::vector<Setting> settings = {
        {1, "destination", rm::rm_stage_underground},
        {2, "destination", rm::rm_stage_ionByBoss},
        {115, "destination", rm::rm_stage_vrxb},
        {4, "myid", 2},
        {5, "myid", 3},
        {6, "myid", 4},
        {7, "myid", 1},
        {11, "img", 0},
        {12, "img", 18},
        {13, "wait", 1},
        {13, "mo_dist_max", 152},
        {13, "dir", -1},
        {13, "bottom", 1},
        {13, "move", 2},
        {22, "moveDir", 0},
        {22, "moveDist", 0},
        {44, "moveDir", -1},
        {44, "moveDist", 32},
        {45, "moveDir", 1},
        {45, "moveDist", 32},
        {46, "moveDir", 1},
        {46, "moveDist", 32},
        {51, "lid", 1},
        {63, "lid", 3},
        {119, "lid", 6},
        {120, "lid", 7},
        {130, "lid", 12},
        {135, "lid", 13},
        {80, "myid", 29},
        {80, "lid", 2},
        {81, "lid", 4},
        {81, "myid", 30},
        {111, "myid", 44},
        {111, "lid", 10},
        {112, "myid", 31},
        {112, "lid", 5},
        {117, "lid", 11},
        {117, "myid", 11},
        {110, "lid1", 6},
        {110, "lid2", 7},
        {110, "lid3", 8},
        {110, "lid4", 9},
        {52, "tid", 1},
        {56, "tid", 2},
        {56, "lvlup", 1},
        {60, "tid", 3},
        {65, "tid", 4},
        {58, "reverse", 1},
        {69, "tarx", 1050},
        {69, "tary", 530},
        {70, "tarx", 250},
        {70, "tary", 420},
        {83, "myid", 2},
        {84, "myid", 3},
        {85, "myid", 1},
        {116, "myid", 4},
        {108, "tier", 1},
        {121, "iTerminal", 1},
        {126, "xCutR", 980},
        {136, "onOff", 1},
    };
    // The locks by the codes that set them.
    const struct {
        // The value expected in unlockid, shared by all codes of the row: lock 1 becomes five
        // rows, for codes 3 to 7.
        int32_t lock;
        std::vector<int32_t> codes;
    } locks[] = {{1, {3, 4, 5, 6, 7}},          {2, {23, 28, 30}},  {3, {24, 29, 31}},         {4, {32, 36, 114}},
                 {5, {33, 37, 43}},             {6, {34, 38, 113}}, {7, {35, 39, 127}},        {8, {49, 50}},
                 {9, {57, 58, 59, 129}},        {10, {71, 73}},     {11, {78, 79}},            {12, {82, 83, 84, 85, 116, 128}},
                 {13, {121, 123, 124, 125}},    {14, {131, 132}},   {15, {133, 134}}};
    // The explicit double is needed because braces do not allow a non-constant integer to narrow
    // to the double field.
    for (const auto& l : locks)
        for (int32_t n : l.codes) settings.push_back({n, "unlockid", double(l.lock)});
    for (int32_t n : {83, 84, 85, 116}) settings.push_back({n, "tier", 1});
    for (int32_t n : {14, 15, 16, 17, 18, 19, 20, 21, 25, 26, 27, 40, 41, 42, 47, 48, 53, 54, 55, 61, 62, 64, 66, 67,
                      68, 72, 74, 75, 76, 77, 109, 122})
        settings.push_back({n, "platform", 1});
    // A missing instance ends the test at once, as there is nothing to read; a wrong value is
    // reported and the loop goes on to the next row.
    for (const Setting& s : settings) {
        ZMObjectBase* it = CoreFactoryPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
