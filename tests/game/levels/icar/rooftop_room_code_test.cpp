// The Rooftop room code on the real room: only the darkness is cleared (rain
// and snow stay as the room before left them), every code gives the same
// settings on every entry whatever the mode or the room left, the pads slide
// 128 px to their sides, and the two teleporters lead to each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Rooftop room and checks its darkness, its coded settings, its sliding pads and its
// pair of teleporters. The fixture adds nothing of its own, so each test writes stage_prev itself
// before calling Enter and looks up instances afterwards. The settings are compared with one table
// for two different entries, while the teleporters are judged by distance, using their targets and
// their actual positions.
ZMObjectBase* RooftopPlaced(int32_t n) { return RoomCode_Instance(n); }

class RooftopRoomCodeTest : public UtilityTest {};

TEST_F(RooftopRoomCodeTest, OnlyTheDarknessIsCleared) {
    SetGlobal("darkness", 0.9);
    SetGlobal("rain", 0);
    // Snow starts at 64 and must still be 64 after the entry; a room that cleared it or set
    // another amount would fail here.
    SetGlobal("snow", 64);
    SetGlobal("stage_prev", rm::rm_stage_sky);
    Enter(rm::rm_stage_secret3);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 64) << "the snow of the Frozen Lab goes on";
}

TEST_F(RooftopRoomCodeTest, EveryEntryGivesTheSameSettingsWhateverTheModeOrTheWayIn) {
    // The two entries differ in both the room left and the mode, yet they share the tables below,
    // so a setting that depended on either one would fail in one of the passes.
    const struct {
        int32_t from;
        double hardmode;
    } entries[] = {{rm::rm_stage_sky, 0}, {rm::rm_saveslot, 2}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.from);
        SetGlobal("stage_prev", e.from);
        SetGlobal("hardmode", e.hardmode);
        Enter(rm::rm_stage_secret3);
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        const struct {
            int32_t n;
            const char* variable;
            double value;
        } settings[] = {
            {0, "destination", rm::rm_stage_sky},
            {1, "lid", 2},  {6, "lid", 2},  {7, "lid", 2},  {8, "lid", 2},  {9, "lid", 2},  {10, "lid", 2},
            {16, "lid", 2}, {5, "lid", 1},  {26, "lid", 3},
            {27, "lid", 4}, {27, "myid", 27}, {27, "myStrength", 3},
            {30, "myid", 12}, {30, "lid", 5}, {31, "myid", 15}, {31, "lid", 6},
            {23, "destroyable", 1}, {24, "destroyable", 1}, {25, "destroyable", 1},
            {28, "tarx", 23}, {28, "tary", 887}, {29, "tarx", 600}, {29, "tary", 140},
        };
        for (const auto& s : settings) {
            ZMObjectBase* it = RooftopPlaced(s.n);
            ASSERT_NE(it, nullptr) << s.n;
            EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
        // Fourteen pads, seven for each side. The sign of moveDir gives the side: 1 is to the
        // right and -1 to the left.
        const struct {
            int32_t n;
            double dir;
        } pads[] = {{2, 1},   {3, 1},   {4, 1},   {18, 1},  {19, 1},  {21, 1},  {22, 1},
                    {11, -1}, {12, -1}, {13, -1}, {14, -1}, {15, -1}, {17, -1}, {20, -1}};
        for (const auto& p : pads) {
            ZMObjectBase* pad = RooftopPlaced(p.n);
            ASSERT_NE(pad, nullptr) << p.n;
            EXPECT_EQ(Number(pad, "moveDir"), p.dir) << p.n;
            EXPECT_EQ(Number(pad, "moveDist"), 128) << p.n;
        }
    }
}

TEST_F(RooftopRoomCodeTest, TheTwoTeleportersLeadToEachOther) {
    SetGlobal("stage_prev", rm::rm_stage_sky);
    Enter(rm::rm_stage_secret3);
    ZMObjectBase* roof = RooftopPlaced(28);
    ZMObjectBase* cell = RooftopPlaced(29);
    ASSERT_NE(roof, nullptr);
    ASSERT_NE(cell, nullptr);
    // Measures how far the target of one teleporter lies from the place where another instance
    // stands, as a straight line in pixels.
    auto from = [&](ZMObjectBase* it, ZMObjectBase* to) {
        return std::hypot(Get(to, "x") - Number(it, "tarx"), Get(to, "y") - Number(it, "tary"));
    };
    // A target needn't match the other teleporter's position exactly; it only has to lie nearer to
    // it than to the teleporter that sends the player. For code 28 the target is (23, 887), so
    // code 29 must stand closer to that point than code 28 does.
    EXPECT_LT(from(roof, cell), from(roof, roof)) << "the roof's teleporter sends the player down to the cell";
    EXPECT_LT(from(cell, roof), from(cell, cell)) << "the cell's teleporter sends the player back up";
}

}  // namespace
