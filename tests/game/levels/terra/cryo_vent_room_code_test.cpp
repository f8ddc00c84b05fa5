// The Cryo Vent room code on the real room: the settings the codes give (the
// exit, the mini teleporters' targets, the pad's track, the lever and its lift,
// the item spawner, the pick-ups with the two big chests under one number),
// the same on every entry.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* CryoVentPlaced(int32_t n) { return RoomCode_Instance(n); }

class CryoVentRoomCodeTest : public UtilityTest {};

TEST_F(CryoVentRoomCodeTest, EveryEntryGivesTheSameSettings) {
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "tarx", 230},   {0, "tary", 230},        {1, "tarx", 400},       {1, "tary", 350},
        {9, "tarx", 170},   {9, "tary", 1700},       {2, "destination", rm::rm_stage_ionShortcut},
        {3, "lid", 4},      {4, "lid", 2},           {5, "moveDist", 64},    {6, "lid", 3},
        {7, "unlockid", 1}, {8, "dir", 1},           {8, "mo_dist_max", 128}, {8, "move", 2},
        {8, "unlockid", 1}, {10, "lid", 1},          {11, "blockType", obj::o_item}, {11, "myid", 53},
        {11, "haveCheck", 1}, {12, "lid", 7},        {12, "sBig", 1},        {15, "lid", 7},
        {15, "sBig", 1},    {13, "lid", 5},          {14, "lid", 6},
    };
    for (int32_t from : {rm::rm_stage_ionShortcut, rm::rm_saveslot}) {
        SCOPED_TRACE(from);
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionLiftB);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (const auto& s : settings) {
            ASSERT_NE(CryoVentPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(CryoVentPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
}

}  // namespace
