// The Cloud Gate room code on the real room: the arrivals kept by the room the
// player comes from, the instance kept only once a power core is found, and the
// settings the codes give (exits, the lever's links, the scannable spot, the
// gliding blocks, the note, the falling ladder piece, pads, sign, pick-ups).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each check enters the real room again under chosen globals and then looks up placed instances by
// code number. RoomCode_Placed answers whether the room has such a placement at all, while a null
// from CloudGatePlaced means no live instance stands for it. EnterAs has to run before any lookup,
// because what survives and what is set depends on the entry just made.
ZMObjectBase* CloudGatePlaced(int32_t n) { return RoomCode_Instance(n); }

class CloudGateRoomCodeTest : public UtilityTest {
protected:
    // Both globals are written before Enter, since the room's codes decide during the entry what
    // to keep. Left out, keys is 0, the case in which code 18 goes.
    void EnterAs(int32_t from, double keys = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("player_key", keys);
        Enter(rm::rm_stage_ionRun);
    }
};

TEST_F(CloudGateRoomCodeTest, EachArrivalKeepsItsOwnStartAndThePowerCoreKeepsOne) {
    const struct {
        const char* what;
        int32_t from;
        double keys;
        bool right, left, hatch, withCore;
    } cases[] = {
        {"from Ion Station", rm::rm_stage_ionLab, 0, false, true, false, false},
        {"from Trader Dock", rm::rm_stage_ionTrader, 1, false, false, true, true},
        {"from Sky Plateau", rm::rm_stage_ionCloud, 2, true, false, false, true},
        {"a load", rm::rm_saveslot, 0, true, false, false, false},
    };
    // One room is entered four times without a reset between, so every case sets both globals
    // itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from, c.keys);
        // The placement is asserted first: a mistyped code number would also give null below and
        // pass as a removed instance.
        for (int32_t n : {3, 10, 16, 18}) ASSERT_TRUE(RoomCode_Placed(n)) << n;
        EXPECT_EQ(CloudGatePlaced(3) != nullptr, c.right);
        EXPECT_EQ(CloudGatePlaced(10) != nullptr, c.left);
        EXPECT_EQ(CloudGatePlaced(16) != nullptr, c.hatch);
        // Code 18 follows player_key, not the arrival: 0 removes it, 1 and 2 both keep it, so the
        // count beyond the first makes no difference.
        EXPECT_EQ(CloudGatePlaced(18) != nullptr, c.withCore);
    }
}

TEST_F(CloudGateRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionCloud, 1);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
    for (const char* weather : {"rain", "snow", "thunder"})
        EXPECT_DOUBLE_EQ(GlobalValue(weather).real(), 0) << weather;
    // Asset ids and plain numbers share one double column. The lid values 1 to 5 occur once each
    // but not in code order: 11, 14, 13, 22, 23.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionCloud}, {1, "destination", rm::rm_stage_ionLab},
        {15, "destination", rm::rm_stage_ionTrader}, {2, "unlockid", 1},   {4, "spawn", 2},
        {4, "unlockid", 1},     {5, "ladderkill", 1}, {6, "scanOb", obj::o_stage_hebel},
        {6, "unlockid", 1},     {6, "corrY", 8},      {7, "dir", 1},       {7, "mo_dist_max", 256},
        {7, "move", 1},         {8, "dir", 1},        {8, "mo_dist_max", 192}, {8, "move", 1},
        {12, "dir", 1},         {12, "mo_dist_max", 232}, {12, "move", 1}, {11, "lid", 1},
        {13, "lid", 3},         {14, "lid", 2},       {22, "lid", 4},      {23, "lid", 5},
        {17, "unlockid", 1},    {17, "noCam", 1},     {19, "iFall", 1},    {20, "moveIt", 0},
        {21, "moveIt", 0},      {24, "unlockid", 1},  {24, "keytype", 5},  {24, "keytype_set", 5},
        {24, "kbtype", 9},      {24, "kbtype_set", 5}, {24, "showHold", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(CloudGatePlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(CloudGatePlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    ASSERT_NE(CloudGatePlaced(9), nullptr);
    EXPECT_EQ(InstanceValue(CloudGatePlaced(9), "noteText"),
              CValue("Ion Station Gateway - Storage and Teleporter Access.#Note: A trader ship is currently "
                     "connected to the local dock."));
}

}  // namespace
